/*
 * Checks the conversions between local and world space, reparenting with and without keeping the
 * world pose, and the conversion between Euler degrees and rotations.
 */
#include "engine/scene/Scene.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace floorbound {
namespace {

// Compares each component within 0.0001, since rotations leave small rounding errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(Transform, WorldAndLocalConversionsThroughAScaledRotatedParent) {
    Scene scene("test");
    SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(RotationFromEulerDegrees({0, 90, 0}));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = scene.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});

    // Heading 90 degrees turns forward (+Z) to +X.
    EXPECT_TRUE(Near(child.GetTransform().Position(), {12, 0, 0}));
    // The direction keeps unit length although the parent scales by 2.
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

    // Worked backwards: local (2, 0, 0) is scaled to (4, 0, 0), turned to (0, 0, -4) and moved by
    // the parent's 10 to (10, 0, -4).
    child.GetTransform().SetPosition({10, 0, -4});
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {2, 0, 0}));
}

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
    Scene scene("test");
    SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({5, 1, 0});
    SceneObject& child = scene.CreateObject("Child");
    child.GetTransform().SetLocalPosition({1, 1, 1});

    // With true the local position is recomputed as world minus parent: (1, 1, 1) - (5, 1, 0) =
    // (-4, 0, 1).
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {1, 1, 1}));
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {-4, 0, 1}));
    EXPECT_EQ(scene.Find("Parent/Child"), &child);
    child.GetTransform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {-4, 0, 1})) << "the local pose is kept as it is";
    EXPECT_EQ(scene.Find("Child"), &child);
}

TEST(Transform, EulerDegreesRoundTrip) {
    // Different Euler triples can describe one rotation, so only triples in the form the
    // conversion returns can round-trip.
    for (const glm::vec3 degrees : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 10), glm::vec3(-20, 170, -60)}) {
        EXPECT_TRUE(Near(EulerDegreesFromRotation(RotationFromEulerDegrees(degrees)), degrees));
    }
}

} // namespace
} // namespace floorbound
