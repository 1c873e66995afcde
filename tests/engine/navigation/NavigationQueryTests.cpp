/*
 * Checks the answers the navigation world gives about its mesh: nearest points, paths, the effect
 * of baking again, and which room objects shape the mesh. The first tests bake plain geometry
 * through NavigationScene, while the room tests start unbaked, build a scene hierarchy and bake
 * from its root object. Queries read whatever the latest Bake left behind, so objects have to be
 * in place before it. Expected values follow from box sizes plus the agent radius, and tables of
 * cases carry a label that is printed on failure.
 */
#include "NavigationTestScene.h"
#include "engine/navigation/NavigationFloor.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/RoomGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <optional>

namespace floorbound {
namespace {

using testing::NavigationScene;

// The walkable area keeps the agent radius (0.5) from the floor's edges and from the wall, so the floor
// is walkable for |x| <= 5.5 and the wall blocks |z| < 1 for |x| < 3.5; one cell (0.125) of slack.
constexpr float cellSlack = 0.13f;

TEST(NavigationQueries, NearestWalkablePointIsFoundOnlyWithinTheDistance) {
    NavigationScene navigation;
    struct Case {
        const char* what;
        glm::vec3 position;
        float maxDistance;
        // Empty means that no point may be found at all.
        std::optional<float> distance;
    };
    // Walkable floor ends at x = 5.5 and z = 11.5. From x = 9 that is 3.5 away, from x = 11 it is
    // 5.5. The wall's centre at height 1 is 1 sideways and 1 down from the mesh, so the square
    // root of 2. The corner point is 3.7 off on both axes, each under 5, but 5.2 away diagonally.
    const Case cases[] = {
        {"on the floor", {2, 0, 4}, 5, 0.0f},
        {"beyond the floor's edge", {9, 0, 4}, 5, 3.5f},
        {"inside the wall", {0, 1, 0}, 5, std::sqrt(1.0f + 1.0f)},
        {"inside the wall, looked for too close", {0, 0, 0}, 0.5f, std::nullopt},
        {"farther than 5 beyond the edge", {11, 0, 4}, 5, std::nullopt},
        {"off a corner, inside the search box but farther than 5", {9.2f, 0, 15.2f}, 5, std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<NavigationHit> hit = navigation.world.SamplePosition(
            test.position, test.maxDistance, NavigationAreas::MaskFromName("Walkable"));
        // This has to stop the test on a mismatch, because the expected distance is dereferenced
        // below whenever there is a hit.
        ASSERT_EQ(hit.has_value(), test.distance.has_value()) << test.what;
        if (hit) {
            EXPECT_NEAR(hit->distance, *test.distance, cellSlack) << test.what;
            // The tolerance is much tighter than the cell slack, since the reported distance and
            // position come from the same hit and must agree.
            EXPECT_NEAR(hit->distance, glm::distance(hit->position, test.position), 1e-4f) << test.what;
            EXPECT_FALSE(testing::InsideWall(hit->position)) << test.what;
        }
    }
    // The same spot is found with the Walkable mask above, so the mask alone explains the empty
    // result.
    EXPECT_FALSE(navigation.world.SamplePosition({2, 0, 4}, 5, NavigationAreas::MaskFromName("Water")))
        << "an unknown area selects nothing";
}

TEST(NavigationQueries, PathStatusSaysWhetherThePathReachesItsEnd) {
    NavigationGeometry geometry = testing::RoomWithWall();
    // An island nobody can walk to.
    geometry.AddFloorRectangle({4, 4}, {10, 0, 0});
    // The geometry has to be complete here, since the scene bakes it while being constructed. The
    // island starts at x = 8 and the room ends at x = 6, which leaves a gap that no path can
    // cross.
    NavigationScene navigation(geometry);
    const glm::vec3 start(0, 0, -6);
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 to;
        NavigationPathStatus status;
    };
    // A path is partial when its end cannot be reached but the agent can still get nearer, and
    // invalid when either end is too far from the mesh to be placed on it, here 18 beyond the
    // floor.
    const Case cases[] = {
        {"around the wall", start, {0, 0, 6}, NavigationPathStatus::complete},
        {"into the wall", start, {0, 0, 0}, NavigationPathStatus::partial},
        {"onto the island", start, {10, 0, 0}, NavigationPathStatus::partial},
        {"to a point far off the mesh", start, {0, 0, 30}, NavigationPathStatus::invalid},
        {"from a point off the mesh", {0, 0, 30}, {0, 0, 6}, NavigationPathStatus::invalid},
    };
    for (const Case& test : cases) {
        const NavigationPath path = navigation.world.CalculatePath(test.from, test.to);
        EXPECT_EQ(path.status, test.status) << test.what;
        // An invalid path has no corners, so the checks below must be skipped: front() on an empty
        // list is undefined.
        if (test.status == NavigationPathStatus::invalid) {
            EXPECT_TRUE(path.corners.empty()) << test.what;
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u) << test.what;
        EXPECT_LT(testing::HorizontalDistance(path.corners.front(), test.from), 0.01f) << test.what;
        for (const glm::vec3& corner : path.corners) {
            EXPECT_FALSE(testing::InsideWall(corner)) << test.what;
        }
    }
    const NavigationPath around = navigation.world.CalculatePath(start, {0, 0, 6});
    // Two corners would be just the start and the end, a straight line; a third means at least one
    // bend.
    EXPECT_GT(around.corners.size(), 2u) << "the path bends round the wall";
    EXPECT_GT(around.Length(), 12.5f);
    const NavigationPath intoWall = navigation.world.CalculatePath(start, {0, 0, 0});
    EXPECT_NEAR(intoWall.corners.back().z, -1, cellSlack) << "it ends at the wall's near side";
}

TEST(NavigationQueries, RebakingReplacesTheMeshAndPlacesAgentsOnTheNewOne) {
    NavigationScene navigation;
    NavMeshAgent& walker = navigation.AddAgent({-4, 0, -8}, "Walker");
    NavMeshAgent& stranded = navigation.AddAgent({0, 0, -8}, "Stranded");
    ASSERT_TRUE(walker.SetDestination({4, 0, 8}));
    navigation.Run(1);

    // The same room again, with a second floor far away: agents walk on.
    NavigationGeometry widened = testing::RoomWithWall();
    widened.AddFloorRectangle({10, 10}, {100, 0, 0});
    ASSERT_TRUE(navigation.world.Bake(widened));
    // No frame has run since the bake, so planning again is part of Bake itself.
    EXPECT_TRUE(walker.HasPath()) << "the destination is planned again on the new mesh";
    EXPECT_TRUE(navigation.world.SamplePosition({100, 0, 0}, 0.5f));

    // Only the far floor: the old room is gone.
    NavigationGeometry elsewhere;
    elsewhere.AddFloorRectangle({10, 10}, {100, 0, 0});
    // The far floor spans x = 95 to 105, much too far for either agent to be placed on it from
    // where it stands, so both lose their place and the walker its path.
    ASSERT_TRUE(navigation.world.Bake(elsewhere));
    EXPECT_FALSE(navigation.world.SamplePosition({0, 0, -8}, 2));
    EXPECT_TRUE(navigation.world.SamplePosition({100, 0, 0}, 0.5f));
    EXPECT_FALSE(stranded.IsOnNavMesh());
    EXPECT_FALSE(walker.HasPath());
    EXPECT_FALSE(stranded.Warp({0, 0, -8})) << "no mesh there any more";
    // A successful warp puts a stranded agent back on the mesh and moves its transform at once,
    // without a frame.
    ASSERT_TRUE(stranded.Warp({100, 0, 0}));
    EXPECT_TRUE(stranded.IsOnNavMesh());
    EXPECT_LT(testing::HorizontalDistance(stranded.GetTransform().Position(), {100, 0, 0}), 0.01f);

    // A bake with nothing walkable leaves no mesh rather than the previous room's.
    EXPECT_FALSE(navigation.world.Bake(NavigationGeometry{}));
    EXPECT_FALSE(navigation.world.HasMesh());
    EXPECT_FALSE(navigation.world.SamplePosition({100, 0, 0}, 1));
    EXPECT_FALSE(stranded.IsOnNavMesh());
}

TEST(NavigationQueries, RoomGeometryTakesActiveFloorsAndObstaclesInWorldPose) {
    // No geometry is passed, so the room built below supplies the first mesh.
    NavigationScene navigation(std::nullopt);
    Scene& scene = navigation.scene;
    SceneObject& room = scene.CreateObject("Room");
    room.GetTransform().SetPosition({10, 0, 0});
    scene.CreateObject("Floor", &room).AddComponent<NavigationFloor>().size = {12, 24};
    // Turned a quarter: its 6 x 1 footprint runs along z.
    SceneObject& turned = scene.CreateObject("Turned", &room);
    turned.GetTransform().SetLocalPosition({0, 1, 5});
    turned.GetTransform().SetLocalRotation(RotationFromEulerDegrees({0, 90, 0}));
    turned.AddComponent<NavigationObstacle>().size = {6, 2, 1};
    // Scaled three times: 3 x 3.
    SceneObject& scaled = scene.CreateObject("Scaled", &room);
    scaled.GetTransform().SetLocalPosition({3, 0.5f, -8});
    scaled.GetTransform().SetLocalScale({3, 1, 3});
    scaled.AddComponent<NavigationObstacle>();
    SceneObject& inactive = scene.CreateObject("Inactive", &room);
    inactive.GetTransform().SetLocalPosition({0, 1, -3});
    inactive.AddComponent<NavigationObstacle>().size = {2, 2, 2};
    inactive.SetActive(false);

    ASSERT_TRUE(navigation.world.Bake(room));
    const auto walkable = [&](const glm::vec3& point) {
        // The short search distance makes this a test of the point itself: a larger one would find
        // walkable floor beside an obstacle and hide it.
        return navigation.world.SamplePosition(point, 0.1f).has_value();
    };
    EXPECT_TRUE(walkable({10, 0, 10})) << "the floor is where the room is";
    EXPECT_FALSE(walkable({0, 0, 10})) << "and nowhere else";
    // Turned, the box covers x = 9.5 to 10.5 and z = 2 to 8, or x = 9 to 11 and z = 1.5 to 8.5
    // with the margin of 0.5. Unturned it would reach x = 13.5 with its margin and block the next
    // point.
    EXPECT_FALSE(walkable({10, 0, 7.5f})) << "inside the turned footprint";
    EXPECT_TRUE(walkable({12.5f, 0, 5})) << "where the footprint would be unturned";
    // The scaled box is centred on x = 13 and ends at x = 14.5, with its margin at x = 15. Without
    // the scale it would end at 14 including the margin, and this point would be walkable.
    EXPECT_FALSE(walkable({14.5f, 0, -8})) << "inside the scaled footprint's margin";
    EXPECT_TRUE(walkable({10, 0, -3})) << "an inactive obstacle is left out";
}

TEST(NavigationQueries, RoomGeometryTakesStaticSolidBoxCollidersOfObstacles) {
    struct Case {
        const char* name;
        int layer;
        const char* tag;
        bool trigger;
        bool moves;
        // Whether the box is expected to cut a hole in the mesh.
        bool blocks;
    };
    // The walls layer or the tag alone is enough to block. The trigger and the moving box have
    // both, so that being a trigger or having a body is the one reason left for leaving them out.
    const Case cases[] = {
        {"on the walls layer", 10, "Untagged", false, false, true},
        {"tagged as an obstacle", 0, "Obstacle", false, false, true},
        {"neither", 0, "Untagged", false, false, false},
        {"a trigger", 10, "Obstacle", true, false, false},
        {"moving with a body", 10, "Obstacle", false, true, false},
    };
    NavigationScene navigation(std::nullopt);
    Scene& scene = navigation.scene;
    SceneObject& room = scene.CreateObject("Room");
    scene.CreateObject("Floor", &room).AddComponent<NavigationFloor>().size = {12, 24};
    // Boxes stand 4 apart from z = -8 to z = 8. Each is 2 deep and blocks 3 with its margins, so
    // neighbours leave a walkable strip of 1 and do not affect each other's result.
    float z = -8;
    for (const Case& test : cases) {
        SceneObject& object = scene.CreateObject(test.name, &room);
        object.SetLayer(test.layer);
        object.SetTag(test.tag);
        // Off to the side, with the collider's centre bringing the box back to x = 0.
        object.GetTransform().SetPosition({-2, 1, z});
        auto& collider = object.AddComponent<BoxCollider>();
        collider.SetSize({2, 2, 2});
        // If the centre were ignored, the box with its margin would end at x = -0.5 and the probe
        // at x = 0 would find floor even for the blocking cases.
        collider.SetCentre({2, 0, 0});
        collider.SetTrigger(test.trigger);
        if (test.moves) {
            object.AddComponent<Rigidbody>();
        }
        z += 4;
    }
    ASSERT_TRUE(navigation.world.Bake(room));
    // Starting over at the same z pairs each probe with the box created for that case.
    z = -8;
    for (const Case& test : cases) {
        EXPECT_EQ(navigation.world.SamplePosition({0, 0, z}, 0.1f).has_value(), !test.blocks) << test.name;
        z += 4;
    }
}

} // namespace
} // namespace floorbound
