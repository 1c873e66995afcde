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

// Every shape has the documented size and normals of unit length that point out of the shape (a
// normal pointing inwards shows as a face lit from behind).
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

        for (const std::uint32_t index : data.indices) {
            ASSERT_LT(index, data.positions.size());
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
