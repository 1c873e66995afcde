#pragma once

#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace floorbound {

// The shapes everything in the game is built from, all centred on the origin:
//   box 1 x 1 x 1; sphere of diameter 1; capsule and cylinder of diameter 1 and height 2 along Y;
//   cone of base diameter 1 and height 1, apex up; plane 1 x 1, disc of diameter 1 and ring of outer
//   diameter 1, all three lying flat (in XZ) and facing up.
enum class PrimitiveMesh { box, sphere, capsule, cylinder, cone, plane, disc, ring };

constexpr auto EnumEntries(PrimitiveMesh) {
    return std::array{EnumEntry<PrimitiveMesh>{PrimitiveMesh::box, "box"},
                      EnumEntry<PrimitiveMesh>{PrimitiveMesh::sphere, "sphere"},
                      EnumEntry<PrimitiveMesh>{PrimitiveMesh::capsule, "capsule"},
                      EnumEntry<PrimitiveMesh>{PrimitiveMesh::cylinder, "cylinder"},
                      EnumEntry<PrimitiveMesh>{PrimitiveMesh::cone, "cone"},
                      EnumEntry<PrimitiveMesh>{PrimitiveMesh::plane, "plane"},
                      EnumEntry<PrimitiveMesh>{PrimitiveMesh::disc, "disc"},
                      EnumEntry<PrimitiveMesh>{PrimitiveMesh::ring, "ring"}};
}

// Flat shapes have one face; they are lit from whichever side the camera sees.
constexpr bool IsFlat(PrimitiveMesh mesh) {
    return mesh == PrimitiveMesh::plane || mesh == PrimitiveMesh::disc || mesh == PrimitiveMesh::ring;
}

// Triangles with one normal a vertex; every three indices are one triangle.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;
};

// Builds the shape; `ringInnerRadius` (0 .. 0.5, clamped) is only read for rings.
MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, float ringInnerRadius = 0.4f);

} // namespace floorbound
