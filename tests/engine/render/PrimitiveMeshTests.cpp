#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace floorbound {
namespace {

struct ShapeCase {
    PrimitiveMesh mesh;
    glm::vec3 minimum;
    glm::vec3 maximum;
};

// Every shape has the documented size, normals of unit length that point out of the shape (a normal
// pointing inwards shows as a face lit from behind), and triangles wound the way their normals point
// (the renderer skips the far side of closed shapes by their winding).
TEST(PrimitiveMesh, EachShapeHasItsSizeAndOutwardNormals) {
    const ShapeCase cases[] = {
        {PrimitiveMesh::box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveMesh::cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveMesh::cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveMesh::plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {PrimitiveMesh::disc, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
        {PrimitiveMesh::ring, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(std::string(EnumName(shape.mesh)));
        const MeshData data = BuildPrimitiveMesh(shape.mesh);
        ASSERT_EQ(data.positions.size(), data.normals.size());
        ASSERT_FALSE(data.indices.empty());
        ASSERT_EQ(data.indices.size() % 3, 0u);

        glm::vec3 minimum(1e9f);
        glm::vec3 maximum(-1e9f);
        for (std::size_t index = 0; index < data.positions.size(); ++index) {
            minimum = glm::min(minimum, data.positions[index]);
            maximum = glm::max(maximum, data.positions[index]);
            EXPECT_NEAR(glm::length(data.normals[index]), 1, 1e-4f);
            if (!IsFlat(shape.mesh)) {
                // Convex shapes centred on the origin: outward means away from the centre.
                EXPECT_GE(glm::dot(data.normals[index], data.positions[index]), -1e-4f);
            } else {
                EXPECT_NEAR(data.normals[index].y, 1, 1e-6f);
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(minimum[axis], shape.minimum[axis], 1e-4f);
            EXPECT_NEAR(maximum[axis], shape.maximum[axis], 1e-4f);
        }

        for (std::size_t index = 0; index < data.indices.size(); index += 3) {
            const std::uint32_t a = data.indices[index];
            const std::uint32_t b = data.indices[index + 1];
            const std::uint32_t c = data.indices[index + 2];
            ASSERT_LT(std::max({a, b, c}), data.positions.size());
            const glm::vec3 faceNormal =
                glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
            if (glm::length(faceNormal) < 1e-7f) {
                continue; // the degenerate triangles at a pole
            }
            const glm::vec3 vertexNormals = data.normals[a] + data.normals[b] + data.normals[c];
            EXPECT_GT(glm::dot(faceNormal, vertexNormals), 0) << "triangle " << index / 3;
        }
    }
}

TEST(PrimitiveMesh, RingHasItsInnerRadiusAndClampsIt) {
    const auto innermost = [](const MeshData& data) {
        float radius = 1;
        for (const glm::vec3& position : data.positions) {
            radius = std::min(radius, std::hypot(position.x, position.z));
        }
        return radius;
    };
    EXPECT_NEAR(innermost(BuildPrimitiveMesh(PrimitiveMesh::ring, 0.3f)), 0.3f, 1e-5f);
    EXPECT_NEAR(innermost(BuildPrimitiveMesh(PrimitiveMesh::ring, -1)), 0, 1e-5f);
    EXPECT_NEAR(innermost(BuildPrimitiveMesh(PrimitiveMesh::ring, 2)), 0.5f, 1e-5f);
}

} // namespace
} // namespace floorbound
