/*
 * Checks that baking the same geometry with the same settings reuses the stored result, while a
 * change to either bakes anew. The hit and miss counters show which of the two happened, and paths
 * or sampled points show that the mesh in use is the right one. The cache is tested both through a
 * navigation world and on its own; the last test covers its limit and which entry leaves first.
 */
#include "NavigationTestScene.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationMeshCache.h"

#include <gtest/gtest.h>

#include <memory>

namespace floorbound {
namespace {

using testing::NavigationScene;
using testing::RoomWithWall;

TEST(NavigationMeshCache, TheSameGeometryBakedAgainReusesItsMeshAndWalksTheSame) {
    NavigationScene navigation(RoomWithWall());
    const NavigationPath first = navigation.world.CalculatePath({0, 0, -8}, {0, 0, 8});
    ASSERT_TRUE(navigation.world.Bake(RoomWithWall()));
    // The bake made when the scene was set up is the miss, the repeated one above is the hit.
    EXPECT_EQ(navigation.world.MeshCache().Misses(), 1);
    EXPECT_EQ(navigation.world.MeshCache().Hits(), 1);
    const NavigationPath again = navigation.world.CalculatePath({0, 0, -8}, {0, 0, 8});
    ASSERT_EQ(first.status, NavigationPathStatus::complete);
    ASSERT_EQ(again.corners.size(), first.corners.size());
    for (std::size_t index = 0; index < first.corners.size(); ++index) {
        // Compared exactly: the same mesh must give the same corners, not just similar ones.
        EXPECT_EQ(again.corners[index], first.corners[index]) << "corner " << index;
    }
}

// Anything the bake reads, changed, bakes anew: a room whose content moved is not walked on its old mesh.
TEST(NavigationMeshCache, AChangeToWhatTheBakeReadsBakesAnew) {
    struct Case {
        const char* what;
        NavigationGeometry geometry;
        NavigationSettings settings;
        // Whether the middle of the wall's old footprint is walkable.
        bool wallMiddleWalkable;
    };
    NavigationGeometry movedWall;
    movedWall.AddFloorRectangle({12, 24}, {0, 0, 0});
    movedWall.AddObstacleBox({{6, 2, 1}, {0, 1, 6}});
    NavigationGeometry turnedWall;
    turnedWall.AddFloorRectangle({12, 24}, {0, 0, 0});
    // A quarter turn makes the 6 by 1 footprint 1 by 6, which still contains the origin; only the
    // rotation tells this box from the original.
    turnedWall.AddObstacleBox(
        {{6, 2, 1}, {0, 1, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))});
    NavigationGeometry widerFloor;
    widerFloor.AddFloorRectangle({14, 24}, {0, 0, 0});
    widerFloor.AddObstacleBox({{6, 2, 1}, {0, 1, 0}});
    NavigationSettings widerAgent;
    widerAgent.agentRadius = 0.75f;
    const Case cases[] = {
        {"the wall moved away", movedWall, {}, true},
        {"the wall turned (it still covers the middle)", turnedWall, {}, false},
        {"the floor grew", widerFloor, {}, false},
        {"the agent grew", RoomWithWall(), widerAgent, false},
    };
    // One cache serves every row and already holds the plain room, so a key that left out the
    // changed part would give a hit. The last row changes the settings alone.
    NavigationMeshCache cache;
    ASSERT_TRUE(cache.Bake(RoomWithWall(), NavigationSettings{}));
    for (const Case& test : cases) {
        const int misses = cache.Misses();
        const std::unique_ptr<NavigationMesh> mesh =
            NavigationMesh::Create(cache.Bake(test.geometry, test.settings), test.settings);
        ASSERT_TRUE(mesh) << test.what;
        EXPECT_EQ(cache.Misses(), misses + 1) << test.what;
        // The small radius keeps the sample from finding floor beside the wall, so a result means
        // the middle itself is walkable.
        EXPECT_EQ(mesh->SamplePosition({0, 0, 0}, 0.1f, NavigationAreas::allAreas).has_value(),
                  test.wallMiddleWalkable)
            << test.what;
    }
    EXPECT_EQ(cache.Hits(), 0);
}

TEST(NavigationMeshCache, FailedBakesAreNotKeptAndTheLongestUnusedMeshMakesWay) {
    NavigationMeshCache cache;
    // Empty geometry cannot be baked. Asking twice gives two misses, so a failure is not
    // remembered.
    EXPECT_FALSE(cache.Bake(NavigationGeometry{}, {}));
    EXPECT_FALSE(cache.Bake(NavigationGeometry{}, {}));
    EXPECT_EQ(cache.Misses(), 2);
    EXPECT_EQ(cache.Size(), 0u);

    const auto room = [](int index) {
        NavigationGeometry geometry;
        // The depth depends on the index, which makes the rooms distinct: 4 for room 0, 5 for room
        // 1, and 3 for room -1, which matches none of the others.
        geometry.AddFloorRectangle({4, 4 + static_cast<float>(index)}, {0, 0, 0});
        return geometry;
    };
    for (int index = 0; index < static_cast<int>(NavigationMeshCache::capacity); ++index) {
        ASSERT_TRUE(cache.Bake(room(index), {}));
    }
    // The first room used again is kept in front; the second is now the longest unused and goes.
    ASSERT_TRUE(cache.Bake(room(0), {}));
    // The cache is full, so this new room pushes out room 1.
    ASSERT_TRUE(cache.Bake(room(-1), {}));
    const int misses = cache.Misses();
    ASSERT_TRUE(cache.Bake(room(0), {}));
    // Still a hit: had entries left in the order they were added, room 0 would be gone.
    EXPECT_EQ(cache.Misses(), misses);
    ASSERT_TRUE(cache.Bake(room(1), {}));
    EXPECT_EQ(cache.Misses(), misses + 1);
    // Baking room 1 again pushed out another entry, so the size stays at the limit.
    EXPECT_EQ(cache.Size(), NavigationMeshCache::capacity);
}

} // namespace
} // namespace floorbound
