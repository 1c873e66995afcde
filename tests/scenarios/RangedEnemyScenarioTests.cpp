/*
 * Puts one stationary rifleman and one character into a room made for the purpose and checks, from
 * the state dumped after six seconds, which shots did damage. The fixture's constructor copies the
 * whole content folder, writes the changed enemy, room and scene into that copy, and each test
 * then calls `Play` with its own input script. The three files refer to each other by template
 * name, so renaming one means changing the reference in the next. The damage per shot is a shared
 * constant, which lets a test turn lost health back into a number of hits.
 */
#include "GameProcess.h"
#include "SceneCopy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace floorbound {
namespace {

using testing::AddDevelopmentRunKeys;
using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::OverrideLevelController;
using testing::ReadFile;

// The real game and character, unarmed, in a shooting range: the shipped rifleman, rooted 10 units up
// the room and firing four shots a second, and a length of wall off to the right near the entrance.
struct ShootingRange : ::testing::Test {
    // Larger than 1 so that a remainder can show up: 24 lost health is eight hits, while 25 would
    // mean damage from something else or a scaled shot.
    static constexpr int shotDamage = 3;
    std::filesystem::path folder = NewTemporaryFolder("ranged");
    // Built from `folder`, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    std::filesystem::path content = folder / "content";

    ShootingRange() {
        // The source is a relative path, so the tests have to run from the directory that holds
        // `content`. The edits below go to the copy and leave the shipped files alone.
        std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
        testing::WithoutLevelScaling(content);
        nlohmann::json shooter = nlohmann::json::parse(ReadFile(content / "templates/enemies/rifleman.json"));
        nlohmann::json& enemy = shooter["components"][0];
        // `update` replaces the keys named here and keeps the others of the shipped rifleman;
        // `nullptr` is stored as a JSON null.
        enemy.update({{"health", 100000},
                      {"attackDamage", shotDamage},
                      {"fireRate", 4},
                      {"attackRange", 8},
                      {"chaseRange", 0},
                      {"shootingTime", {{"min", 30}, {"max", 30}}},
                      {"useNavigation", false},
                      {"navigationAgent", nullptr}});
        shooter["components"].erase(1); // the agent: it stands where it is placed
        std::ofstream(content / "templates/enemies/rooted_rifleman.json") << shooter.dump(2);

        nlohmann::json room =
            nlohmann::json::parse(ReadFile(content / "templates/rooms/room_01_courtyard.json"));
        room["name"] = "Shooting range";
        for (nlohmann::json& child : room["children"]) {
            if (child["name"] == "Enemies") {
                // The outer braces make an array with a single object in it, so whatever the
                // courtyard had under this node is replaced and not added to.
                child["children"] = {{{"template", "enemies/rooted_rifleman"},
                                      {"position", {0, 0, 10}},
                                      {"rotation", {0, 180, 0}}}};
            }
            if (child["name"] == "Obstacles") {
                child["children"] = {{{"name", "Cover"},
                                      {"template", "rooms/parts/wall"},
                                      {"position", {3.5, 1.25, 1.5}},
                                      {"scale", {3, 3.5, 1}}}};
            }
            if (child["name"] == "Nests") {
                child["children"] = nlohmann::json::array();
            }
        }
        std::ofstream(content / "templates/rooms/shooting_range.json") << room.dump(2);

        nlohmann::json scene = nlohmann::json::parse(ReadFile(content / "scene.json"));
        nlohmann::json none = nlohmann::json::array();
        for (nlohmann::json& object : scene["objects"]) {
            // `none` is a named variable for a reason: with two lvalues the conditional yields a
            // reference, so the change below reaches `scene`. A temporary empty array in its place
            // would make it yield a copy, and the change would be lost.
            for (nlohmann::json& component : object.contains("components") ? object["components"] : none) {
                if (component["type"] == "GameController") {
                    component["projectileController"] = nullptr;
                }
            }
        }
        OverrideLevelController(scene,
                                {{"forceTestLevel", true}, {"testLevelTemplate", "rooms/shooting_range"}});
        AddDevelopmentRunKeys(scene, nullptr);
        std::ofstream(content / "scene_range.json") << scene.dump(2);
    }
    ~ShootingRange() override { std::filesystem::remove_all(folder); }

    nlohmann::json Play(const std::string& script, int frames) const {
        std::ofstream(folder / "input.txt") << script;
        const std::filesystem::path dump = folder / "dump.json";
        // Together with the fixed seed, an empty data folder gives each run the same start.
        std::filesystem::remove_all(folder / "data");
        GameProcess game({"--headless", "--frames", std::to_string(frames), "--seed", "5", "--data-dir",
                          (folder / "data").string(), "--content", content.string(), "--scene",
                          "scene_range.json", "--input-script", (folder / "input.txt").string(),
                          "--dump-state", dump.string()});
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
        return nlohmann::json::parse(ReadFile(dump));
    }
};

TEST_F(ShootingRange, AStandingCharacterIsHurtOncePerHitCooldownAndEveryShotEndsOnIt) {
    // Six seconds in place: about twenty shots arrive, a quarter of a second apart.
    const nlohmann::json dump = Play(R"({"t": 0.1, "key": "F1"})"
                                     "\n",
                                     360);
    const nlohmann::json& player = dump["player"];
    // Stops here when there is no player object, since indexing a null value below would throw
    // instead of showing the dump.
    ASSERT_TRUE(player.is_object()) << dump.dump(2);
    const int lost = player["maxHealth"].get<int>() - player["health"].get<int>();
    EXPECT_EQ(lost % shotDamage, 0) << lost;
    const int hits = lost / shotDamage;
    EXPECT_GE(hits, 4) << "the shots land";
    // From the key press at 0.1 to the end at 6.0 there is room for 5.9 / 0.5 = 11.8 cooldowns,
    // hence 11. Without a cooldown, four shots a second would give about twice as many hits.
    EXPECT_LE(hits, 11) << "at most one in each half second of hit cooldown";
    // Five shots are 1.25 seconds of fire, enough for those still in flight. Shots that stayed in
    // the room after reaching the character would push the count above that.
    EXPECT_LE(dump["enemyProjectiles"]["count"].get<int>(), 5)
        << "shots swallowed by the cooldown end on the character too: " << dump["enemyProjectiles"];
    EXPECT_EQ(dump["enemyProjectiles"]["count"], dump["enemyProjectiles"]["positions"].size());
}

TEST_F(ShootingRange, ACharacterThatStepsAsideBehindCoverIsNotHit) {
    const nlohmann::json dump = Play(R"({"t": 0.1, "key": "F1"}
{"t": 0.5, "stick": [1, 0]}
{"t": 1.0, "stick": [0, 0]}
)",
                                     360);
    const nlohmann::json& player = dump["player"];
    ASSERT_TRUE(player.is_object()) << dump.dump(2);
    // The stick is held to the right for half a second; this makes sure that the walk got far
    // enough towards the wall, which is centred at x 3.5.
    EXPECT_GT(player["position"][0].get<double>(), 2.5) << "behind the cover";
    EXPECT_EQ(player["health"], player["maxHealth"]);
    ASSERT_EQ(dump["enemies"].size(), 1u);
    // Full health would prove nothing if the rifleman had lost its target and stopped, so its
    // state is checked too.
    EXPECT_EQ(dump["enemies"][0]["state"], "attacking") << "still shooting, at the wall";
    EXPECT_TRUE(dump["landingMarkers"].is_array());
}

} // namespace
} // namespace floorbound
