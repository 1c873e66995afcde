/*
 * Checks what rays, sphere casts, sphere overlaps and closest-point questions find among colliders
 * placed at known distances. Tests place shapes, query the world and compare the collider,
 * distance, point or order with values worked out from the geometry. New colliders are found
 * without a step, whereas after moving, turning or scaling an object the tests run one step before
 * they query the world again. Layer masks are 32-bit values with one bit per layer, and -1 selects
 * all of them.
 */
#include "PhysicsTestScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace floorbound {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testing::IsNear;
using testing::PhysicsScene;

constexpr std::int32_t aimingMask = 1070080;
// Spells out the bits: 1024 + 4096 + 16384 + 1048576 = 1070080, that is layers 10, 12, 14 and 20.
static_assert(aimingMask == (1 << 10 | 1 << 12 | 1 << 14 | 1 << 20));

// The layers are listed in the order the ray meets them; an empty list means that nothing may be
// found.
struct MaskCase {
    const char* name;
    std::int32_t mask;
    std::vector<int> layersAlongTheRay;
};

class LayerMasks : public ::testing::TestWithParam<MaskCase> {
protected:
    // One box on each layer, one unit apart along +x, each a unit wide.
    LayerMasks() {
        // Layer 3 stands behind layer 10 on purpose for the checks: results sorted by layer number
        // instead of distance would fail.
        const std::vector<int> rowLayers{10, 3, 12, 14, 20, 31};
        for (std::size_t index = 0; index < rowLayers.size(); ++index) {
            physics.Wall("Layer" + std::to_string(rowLayers[index]),
                         {2.0f * static_cast<float>(index + 1), 0, 0}, {1, 1, 1}, rowLayers[index]);
        }
    }
    static std::vector<int> Layers(const std::vector<RaycastHit>& hits) {
        std::vector<int> layers;
        for (const RaycastHit& hit : hits) {
            layers.push_back(hit.collider->Object().Layer());
        }
        return layers;
    }
    PhysicsScene physics;
};

// The same mask goes through three queries: the nearest hit, all hits from near to far, and an
// overlap. The sphere around x = 7 with radius 10 covers the whole row, from 1.5 to 12.5. Its
// centre lies mid-row, so results sorted by distance from it would not match the expected creation
// order.
TEST_P(LayerMasks, SelectWhatRaysAndOverlapsFind) {
    const std::vector<int>& expected = GetParam().layersAlongTheRay;
    const auto hit = physics.world.Raycast({0, 0, 0}, {1, 0, 0}, 1000, GetParam().mask);
    if (expected.empty()) {
        EXPECT_FALSE(hit);
    } else {
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->Object().Layer(), expected.front());
    }
    EXPECT_THAT(Layers(physics.world.RaycastAll({0, 0, 0}, {1, 0, 0}, 1000, GetParam().mask)),
                ElementsAreArray(expected));
    std::vector<int> overlapped;
    for (Collider* collider : physics.world.OverlapSphere({7, 0, 0}, 10, GetParam().mask)) {
        overlapped.push_back(collider->Object().Layer());
    }
    EXPECT_THAT(overlapped, ElementsAreArray(expected)) << "in creation order, which is the row's order";
}

// Layer 31 uses the sign bit, which makes its mask negative, so the shift is done unsigned and
// then cast. Layer 5 has no box in the row and stands for a mask that matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, LayerMasks,
    ::testing::Values(MaskCase{"Aiming", aimingMask, {10, 12, 14, 20}},
                      MaskCase{"EnemyBodies", 1 << 12 | 1 << 14, {12, 14}},
                      MaskCase{"LayerThirtyOne", static_cast<std::int32_t>(1u << 31), {31}},
                      MaskCase{"Everything", PhysicsLayers::allLayers, {10, 3, 12, 14, 20, 31}},
                      MaskCase{"NoneOfThem", 1 << 5, {}}),
    [](const auto& parameter) { return std::string(parameter.param.name); });

TEST(Raycast, AWallBetweenTheTwoPointsIsHitFirstAndEachPartOfABodyKeepsItsLayer) {
    PhysicsSettings settings;
    settings.layers.SetName(12, "Enemies");
    settings.layers.SetName(14, "Boss");
    settings.layers.SetName(20, "EnemyColliders");
    PhysicsScene physics(settings);
    const std::int32_t enemyLayers = physics.world.Layers().GetMask({"Enemies", "Boss", "EnemyColliders"});
    SceneObject& enemy = physics.Object("Grunt", {10, 0, 0}, 12);
    auto& bodyShape = enemy.AddComponent<CapsuleCollider>();
    Rigidbody& body = enemy.AddComponent<Rigidbody>();
    // Kinematic, so that the step further down does not let the enemy fall out of the ray.
    body.SetKinematic(true);
    // Positions are in world space even for a child. The hitbox surface is at 9 − 0.5 = 8.5, a
    // unit in front of the capsule's at 9.5.
    SceneObject& hitbox = physics.Object("Hitbox", {9, 0, 0}, 20, &enemy);
    auto& hitboxShape = hitbox.AddComponent<SphereCollider>();
    SceneObject& wall = physics.Wall("Wall", {5, 0, 0}, {1, 2, 4}, 10);

    // The direction is a vector of length 10, yet the distance below is expected as 4.5 units, so
    // the query has to normalize it.
    auto hit = physics.world.Raycast({0, 0, 0}, enemy.GetTransform().Position(), 1000, aimingMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider>());
    EXPECT_EQ(hit->rigidbody, nullptr);
    EXPECT_THAT(hit->point, IsNear(glm::vec3(4.5f, 0, 0), 1e-4f));
    EXPECT_THAT(hit->normal, IsNear(glm::vec3(-1, 0, 0), 1e-4f));
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    // The shift binds tighter than the &, so this picks the bit of the hit object's layer: 0 for
    // the wall on layer 10, 1 for the hitbox on layer 20.
    EXPECT_EQ(enemyLayers >> hit->collider->Object().Layer() & 1, 0) << "a wall is in the way";

    wall.GetTransform().SetPosition({5, 0, 10});
    physics.Steps(1);
    hit = physics.world.Raycast({0, 0, 0}, {1, 0, 0}, 1000, aimingMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &hitboxShape);
    EXPECT_EQ(hit->rigidbody, &body);
    EXPECT_EQ(enemyLayers >> hit->collider->Object().Layer() & 1, 1);
    hit = physics.world.Raycast({0, 0, 0}, {1, 0, 0}, 1000, 1 << 12);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &bodyShape) << "the part on layer 20 is passed by a ray for layer 12";
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
    EXPECT_FALSE(physics.world.Raycast({0, 0, 0}, {1, 0, 0}, 8, aimingMask)) << "beyond the ray's length";
}

// Static colliders are only read again when their world pose may have changed: a move of an object above
// them must still carry them along, and so must a turn or a new parent.
TEST(StaticCollider, FollowsMovesOfTheObjectsAboveIt) {
    PhysicsScene physics;
    SceneObject& room = physics.Object("Room", {0, 0, 0});
    SceneObject& wing = physics.Object("Wing", {0, 0, 0}, 0, &room);
    SceneObject& wall = physics.Object("Wall", {5, 0, 0}, 10, &wing);
    wall.AddComponent<BoxCollider>().SetSize({1, 2, 4});
    SceneObject& elsewhere = physics.Object("Elsewhere", {0, 0, 30});
    physics.Steps(1);
    // Gives -1 for a miss, a value no real hit distance can take.
    auto distanceAlongX = [&](const glm::vec3& origin) -> float {
        const auto hit = physics.world.Raycast(origin, {1, 0, 0}, 1000);
        return hit ? hit->distance : -1;
    };
    EXPECT_NEAR(distanceAlongX({0, 0, 0}), 4.5f, 1e-4f);

    // The wall is 4 deep, so at z = 20 it spans 18 to 22 and a ray along z = 0 has to miss it.
    room.GetTransform().SetPosition({0, 0, 20});
    physics.Steps(1);
    EXPECT_EQ(distanceAlongX({0, 0, 0}), -1) << "the wall left with the room";
    EXPECT_NEAR(distanceAlongX({0, 0, 20}), 4.5f, 1e-4f);

    physics.Steps(3);
    EXPECT_NEAR(distanceAlongX({0, 0, 20}), 4.5f, 1e-4f) << "steps without a change leave it in place";

    // Half a turn about the wing's origin takes the wall from x = 5 to x = -5. Its near face is
    // then at -5.5, which is 4.5 from the ray's start at -10.
    wing.GetTransform().SetLocalRotation(RotationFromEulerDegrees({0, 180, 0}));
    physics.Steps(1);
    EXPECT_NEAR(distanceAlongX({-10, 0, 20}), 4.5f, 1e-4f) << "turned half round with the wing";

    // With false the wing keeps its local pose, rotation included, so it lands at z = 30 with the
    // wall still at x = -5.
    wing.GetTransform().SetParent(&elsewhere.GetTransform(), false);
    physics.Steps(1);
    EXPECT_NEAR(distanceAlongX({-10, 0, 30}), 4.5f, 1e-4f) << "moved with its new parent";
}

TEST(Queries, TriggersAreFoundUnlessLeftOut) {
    PhysicsScene physics;
    SceneObject& zone = physics.Object("Zone", {2, 0, 0});
    zone.AddComponent<SphereCollider>().SetTrigger(true);
    SceneObject& wall = physics.Wall("Wall", {5, 0, 0}, {1, 1, 1});
    const glm::vec3 right(1, 0, 0);
    // The trigger at x = 2 lies in front of the wall, so by default it is the first hit; with
    // triggers ignored the ray has to go on to the wall behind it.
    EXPECT_EQ(physics.world.Raycast({0, 0, 0}, right)->collider, zone.GetComponent<SphereCollider>());
    EXPECT_EQ(physics.world.Raycast({0, 0, 0}, right, 100, -1, QueryTriggers::ignore)->collider,
              wall.GetComponent<BoxCollider>());
    EXPECT_EQ(physics.world.RaycastAll({0, 0, 0}, right, 100, -1, QueryTriggers::ignore).size(), 1u);
    EXPECT_EQ(physics.world.OverlapSphere({2, 0, 0}, 0.1f).size(), 1u);
    EXPECT_THAT(physics.world.OverlapSphere({2, 0, 0}, 0.1f, -1, QueryTriggers::ignore), IsEmpty());
}

// Sizes are chosen to fall just inside or outside a radius of 1: NearBox starts at 0.9, FarBox at
// 1.1, the rod at 1.2 − 0.25 = 0.95, Above and Below at 0.9, and Top at 2.5. Above, Below and Top
// share one body, so parts must be tested singly rather than through their body. Results come in
// creation order.
TEST(OverlapSphere, FindsEveryColliderTheSphereTouchesIncludingSinglePartsOfABody) {
    PhysicsScene physics;
    Collider& nearBox = *physics.Wall("NearBox", {1.4f, 0, 0}, {1, 1, 1}).GetComponent<BoxCollider>();
    physics.Wall("FarBox", {-1.6f, 0, 0}, {1, 1, 1});
    SceneObject& rod = physics.Object("Rod", {0, 0, 1.2f});
    auto& rodShape = rod.AddComponent<CapsuleCollider>();
    rodShape.SetRadius(0.25f);
    rodShape.SetDirection(CapsuleDirection::x);
    SceneObject& body = physics.Object("Body", {0, 3, 0});
    body.AddComponent<Rigidbody>().SetKinematic(true);
    physics.Object("Top", {0, 3, 0}, 12, &body).AddComponent<SphereCollider>();
    Collider& above = physics.Object("Above", {0, 1.4f, 0}, 12, &body).AddComponent<SphereCollider>();
    Collider& below = physics.Object("Below", {0, -1.4f, 0}, 13, &body).AddComponent<SphereCollider>();
    physics.Steps(1);

    EXPECT_THAT(physics.world.OverlapSphere({0, 0, 0}, 1), ElementsAre(&nearBox, &rodShape, &above, &below));
    EXPECT_THAT(physics.world.OverlapSphere({0, 0, 0}, 1, 1 << 12), ElementsAre(&above));
    EXPECT_THAT(physics.world.OverlapSphere({0, 0, 0}, 0.5f), IsEmpty());
}

// TurnedBox has an edge facing the point, at half the diagonal of a side of 2, √2. ScaledBox has
// half sizes 2, 0.5 and 0.5, so (5, 0.2, 3) is clamped to (2, 0.2, 0.5). For CapsuleCap the height
// includes the caps: 1 + 3 / 2 = 2.5.
TEST(Collider, ClosestPointLiesOnTheScaledTurnedShapeOrIsThePointItselfInside) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> build;
        glm::vec3 point;
        glm::vec3 expected;
    };
    const std::vector<Case> cases{
        {"SphereOutside",
         [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(1); },
         {3, 0, 0},
         {1, 0, 0}},
        {"SphereInside",
         [](SceneObject& o) { o.AddComponent<SphereCollider>().SetRadius(1); },
         {0.2f, 0, 0},
         {0.2f, 0, 0}},
        {"TurnedBox",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>().SetSize({2, 2, 2});
             o.GetTransform().SetRotation(RotationFromEulerDegrees({0, 45, 0}));
         },
         {3, 0, 0},
         {std::sqrt(2.0f), 0, 0}},
        {"ScaledBox",
         [](SceneObject& o) {
             o.AddComponent<BoxCollider>();
             // Scaled after the collider was added and queried without a step, so the closest
             // point has to use the current transform.
             o.GetTransform().SetLocalScale({4, 1, 1});
         },
         {5, 0.2f, 3},
         {2, 0.2f, 0.5f}},
        {"CapsuleCap",
         [](SceneObject& o) {
             auto& capsule = o.AddComponent<CapsuleCollider>();
             capsule.SetHeight(3);
             capsule.SetCentre({0, 1, 0});
         },
         {0, 10, 0},
         {0, 2.5f, 0}},
        {"CapsuleSide",
         [](SceneObject& o) { o.AddComponent<CapsuleCollider>().SetHeight(3); },
         {2, 0.5f, 0},
         {0.5f, 0.5f, 0}},
    };
    for (const Case& entry : cases) {
        PhysicsScene physics;
        SceneObject& object = physics.Object("Shape", {0, 0, 0});
        entry.build(object);
        const Collider& collider = *object.GetComponent<Collider>();
        EXPECT_THAT(collider.ClosestPoint(entry.point), IsNear(entry.expected, 1e-4f)) << entry.name;
    }
}

TEST(SphereCast, StopsWhereTheSphereFirstTouches) {
    PhysicsScene physics;
    SceneObject& wall = physics.Wall("Wall", {5, 0, 0}, {1, 1, 1}, 10);
    physics.Wall("Behind", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 10); // the sphere starts inside it
    // The distance is how far the centre travels, 4.5 − 0.5 = 4, while the point lies on the
    // wall's surface. Behind is on the same layer, so it is left out for overlapping the start,
    // not by the mask.
    const auto hit = physics.world.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100, 1 << 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wall.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->distance, 4, 1e-3f);
    EXPECT_THAT(hit->point, IsNear(glm::vec3(4.5f, 0, 0), 1e-3f));
    EXPECT_THAT(hit->normal, IsNear(glm::vec3(-1, 0, 0), 1e-3f));
}

TEST(Collider, FollowsItsObjectsScaleAndSize) {
    PhysicsScene physics;
    SceneObject& ball = physics.Object("Ball", {0, 0, 0});
    auto& sphere = ball.AddComponent<SphereCollider>();
    EXPECT_NEAR(physics.world.Raycast({-5, 0, 0}, {1, 0, 0})->distance, 4.5f, 1e-3f);
    // The ray runs along x, where the scale stays 1, yet the distance drops to 4: a sphere stays
    // round and takes the largest scale, giving a radius of 0.5 × 2 = 1.
    ball.GetTransform().SetLocalScale({1, 2, 1});
    physics.Steps(1);
    EXPECT_NEAR(physics.world.Raycast({-5, 0, 0}, {1, 0, 0})->distance, 4, 1e-3f)
        << "the largest axis counts";
    // A new radius counts without a step and is still scaled: 2 × 2 = 4, which leaves 5 − 4 = 1.
    sphere.SetRadius(2);
    EXPECT_NEAR(physics.world.Raycast({-5, 0, 0}, {1, 0, 0})->distance, 1, 1e-3f);
}

// Covers a zero or NaN direction, a NaN origin, a negative length, and a negative or NaN radius.
// The last ray is the control: it shows the wall can be hit from there, so the misses come from
// the bad input.
TEST(Queries, DegenerateInputsFindNothing) {
    PhysicsScene physics;
    physics.Wall("Wall", {0, 0, 0}, {1, 1, 1});
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(physics.world.Raycast({-5, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(physics.world.Raycast({-5, 0, 0}, {notANumber, 0, 0}));
    EXPECT_FALSE(physics.world.Raycast({notANumber, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(physics.world.Raycast({-5, 0, 0}, {1, 0, 0}, -1));
    EXPECT_FALSE(physics.world.SphereCast({-5, 0, 0}, -1, {1, 0, 0}));
    EXPECT_THAT(physics.world.OverlapSphere({0, 0, 0}, notANumber), IsEmpty());
    EXPECT_TRUE(physics.world.Raycast({-5, 0, 0}, {1, 0, 0})) << "an unlimited ray reaches it";
}

} // namespace
} // namespace floorbound
