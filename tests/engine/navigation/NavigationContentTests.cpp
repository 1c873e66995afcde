/*
 * Checks that navigation settings, room geometry and agents written as JSON arrive in the running
 * scene with their authored values. The fixture registers the navigation types first, since
 * ContentLibrary is built from them, and keeps its files in a temporary directory of its own. A
 * test writes its files, loads them, and only then adds the navigation world, which takes its
 * settings from the loaded content.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace floorbound {
namespace {

struct NavigationContent : ::testing::Test {
    // The random suffix keeps runs that overlap in time from sharing a directory; the destructor
    // deletes it with all its files.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("floorbound-navigation-" + std::to_string(std::random_device{}()));
    ContentTypes types;
    NavigationContent() { RegisterNavigationTypes(types); }
    ~NavigationContent() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test calls Load.
        std::ofstream(file) << text;
    }
};

TEST_F(NavigationContent, AuthoredSettingsRoomsAndAgentsLoad) {
    Write("settings/navigation.json", R"({"type": "NavigationSettings", "agentRadius": 1, "maxAgents": 8})");
    Write("templates/room.json", R"({"name": "Room", "children": [
        {"name": "Floor", "components": [{"type": "NavigationFloor", "size": [12, 24]}]},
        {"name": "Pillar", "position": [0, 1, 0], "components": [{"type": "NavigationObstacle", "size": [2, 2, 2]}]}]})");
    Write("templates/walker.json",
          R"({"name": "Walker", "position": [0, 0, -8],
              "components": [{"type": "NavMeshAgent", "speed": 6, "stoppingDistance": 1.5}]})");
    ContentLibrary content(types);
    ContentErrors errors;
    ASSERT_TRUE(content.Load(root, errors)) << errors.Text();

    Scene scene("test");
    NavigationWorld& world = AddNavigationWorld(scene, content);
    EXPECT_FLOAT_EQ(world.Settings().agentRadius, 1);
    EXPECT_EQ(world.Settings().maxAgents, 8);

    SceneObject* room = content.Instantiate(scene, *content.FindTemplate("room"));
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(world.Bake(*room));
    // The pillar's face is at z = 1 and the authored radius of 1 blocks up to z = 2. Searching 0.1
    // around 1.8 stays inside that margin, and 2.2 lies beyond it. A radius of 0.5 would have left
    // 1.8 walkable.
    EXPECT_FALSE(world.SamplePosition({0, 0, 1.8f}, 0.1f)) << "the pillar and the authored radius around it";
    EXPECT_TRUE(world.SamplePosition({0, 0, 2.2f}, 0.1f));

    // The walker is created after the bake, so there is already a mesh for it to stand on.
    SceneObject* walker = content.Instantiate(scene, *content.FindTemplate("walker"), {0, 0, -8});
    ASSERT_NE(walker, nullptr);
    NavMeshAgent* agent = walker->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->speed, 6);
    EXPECT_FLOAT_EQ(agent->stoppingDistance, 1.5f);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavigationContent, WithoutNavigationSettingsTheDefaultsApply) {
    // The directory exists but holds no files, so loading succeeds without any settings.
    std::filesystem::create_directories(root);
    ContentLibrary content(types);
    ContentErrors errors;
    ASSERT_TRUE(content.Load(root, errors)) << errors.Text();
    Scene scene("test");
    EXPECT_FLOAT_EQ(AddNavigationWorld(scene, content).Settings().agentRadius,
                    NavigationSettings{}.agentRadius);
}

} // namespace
} // namespace floorbound
