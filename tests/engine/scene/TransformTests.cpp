/*
 * Checks the arithmetic of transform hierarchies: conversion between local and world space,
 * reparenting, the kept world pose and Euler angles. Small hierarchies are built in a scene,
 * changed through setters and read back through the world-space getters. Expected values are
 * either worked out by hand or, for the kept pose, rebuilt by multiplying the local matrices up to
 * the root, which does not depend on the kept value.
 */
#include "engine/scene/Scene.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace floorbound {
namespace {

// Compares each component within 1e-4, as rotations leave rounding errors that exact equality
// would trip over.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

// A local point is scaled, then turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
// then (12, 0, 0).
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
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(parent.GetTransform().InverseTransformPoint({12, 0, 0}), {0, 0, 1}));

    // The way back undoes these steps in reverse: less the parent's position it is (0, 0, -4),
    // turned back (4, 0, 0), and halved (2, 0, 0).
    child.GetTransform().SetPosition({10, 0, -4});
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {2, 0, 0}));
}

TEST(Transform, ReparentingKeepsTheWorldPoseWhenAsked) {
    Scene scene("test");
    SceneObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({5, 1, 0});
    SceneObject& child = scene.CreateObject("Child");
    child.GetTransform().SetLocalPosition({1, 1, 1});

    // With true the local position is recomputed to hold the world pose: (1, 1, 1) - (5, 1, 0) =
    // (-4, 0, 1). With false, further down, the local numbers stay and the world pose changes
    // instead.
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {1, 1, 1}));
    EXPECT_TRUE(Near(child.GetTransform().LocalPosition(), {-4, 0, 1}));
    EXPECT_EQ(scene.Find("Parent/Child"), &child);
    child.GetTransform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(child.GetTransform().Position(), {-4, 0, 1})) << "the local pose is kept as it is";
    EXPECT_EQ(scene.Find("Child"), &child);
}

// The world pose is kept between reads: every kind of change above an object must reach it, and a read
// with nothing changed must give the same pose and version.
TEST(Transform, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    // One kind of change with the name that failure messages show. The lambdas capture nothing, so
    // they convert to plain function pointers and work only on the transforms passed in.
    struct Change {
        const char* name;
        void (*apply)(Transform& grandparent, Transform& parent, Transform& other);
    };
    const Change changes[] = {
        {"parent moved",
         [](Transform&, Transform& parent, Transform&) {
             parent.SetLocalPosition({1, 2, 3});
         }},
        {"parent turned",
         [](Transform&, Transform& parent, Transform&) {
             parent.SetLocalRotation(RotationFromEulerDegrees({0, 90, 0}));
         }},
        {"parent scaled",
         [](Transform&, Transform& parent, Transform&) {
             parent.SetLocalScale({2, 1, 3});
         }},
        {"grandparent placed in the world",
         [](Transform& grandparent, Transform&, Transform&) {
             grandparent.SetPosition({-5, 0, 7});
         }},
        {"grandparent turned in the world",
         [](Transform& grandparent, Transform&, Transform&) {
             grandparent.SetRotation(RotationFromEulerDegrees({30, 0, 45}));
         }},
        {"parent moved under another object",
         [](Transform&, Transform& parent, Transform& other) { parent.SetParent(&other, false); }},
    };
    // A fresh scene for each change, so that no case can pass thanks to an update caused by an
    // earlier one.
    for (const Change& change : changes) {
        Scene scene("test");
        SceneObject& grandparent = scene.CreateObject("Grandparent");
        SceneObject& parent = scene.CreateObject("Parent", &grandparent);
        SceneObject& child = scene.CreateObject("Child", &parent);
        SceneObject& other = scene.CreateObject("Other");
        // Position and scale differ from the grandparent's, so moving the parent here shows: the
        // child goes from (0, 0, 1) to (0, 10, 0.5).
        other.GetTransform().SetPosition({0, 10, 0});
        other.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        child.GetTransform().SetLocalPosition({0, 0, 1});
        // This read matters beyond its value: it makes the child work out its world pose before
        // the change, so that an outdated pose could show up afterwards.
        const glm::vec3 before = child.GetTransform().Position();
        const std::uint64_t version = child.GetTransform().WorldVersion();
        EXPECT_EQ(child.GetTransform().WorldVersion(), version) << change.name << ": nothing changed yet";

        change.apply(grandparent.GetTransform(), parent.GetTransform(), other.GetTransform());
        EXPECT_NE(child.GetTransform().WorldVersion(), version) << change.name;
        // What walking the chain of local poses gives.
        glm::mat4 chain = child.GetTransform().LocalMatrix();
        // Each parent's matrix goes on the left because it applies after the child's own. The walk
        // ends at the root, whose parent is null.
        for (const Transform* above = child.GetTransform().Parent(); above; above = above->Parent()) {
            chain = above->LocalMatrix() * chain;
        }
        EXPECT_TRUE(Near(child.GetTransform().Position(), glm::vec3(chain[3]))) << change.name;
        // Position alone could miss a wrong turn or scale; a point off the origin shows both. With
        // the parent scaled by (2, 1, 3) it must land on (2, 0, 3).
        EXPECT_TRUE(
            Near(child.GetTransform().TransformPoint({1, 0, 0}), glm::vec3(chain * glm::vec4(1, 0, 0, 1))))
            << change.name;
        // Guards against a change that alters nothing, for which the checks above would prove
        // little. Position, scale or direction must differ from the start, where scale was 1 and
        // forward was +Z.
        EXPECT_FALSE(Near(child.GetTransform().Position(), before) &&
                     Near(child.GetTransform().LossyScale(), glm::vec3(1)) &&
                     Near(child.GetTransform().Forward(), glm::vec3(0, 0, 1)))
            << change.name << ": the change shows";
    }
}

// Different Euler triples can describe the same rotation, so comparing degrees works only for
// triples that the conversion back would itself return; new cases have to respect that.
TEST(Transform, EulerDegreesRoundTrip) {
    for (const glm::vec3 degrees : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 10), glm::vec3(-20, 170, -60)}) {
        EXPECT_TRUE(Near(EulerDegreesFromRotation(RotationFromEulerDegrees(degrees)), degrees));
    }
}

} // namespace
} // namespace floorbound
