/*
 * Feeds the game wrong content or a wrong command line and checks that it refuses with the right
 * exit status and message. For a content case, a function from the table may edit a fresh
 * ContentCopy; then the game starts on that copy and must end with status 2 and the expected text
 * in its error output. A refused command line must end with 64 and leave no state dump. The save
 * inspector gets one test of its own, which starts a second program on broken content.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace floorbound {
namespace {

using testing::GameProcess;
using ::testing::HasSubstr;
using testing::NewTemporaryFolder;
using testing::ReadFile;

using Json = nlohmann::json;

// A copy of the shipped content that a case breaks in one place.
struct ContentCopy {
    std::filesystem::path folder = NewTemporaryFolder("broken-content");
    std::filesystem::path content = folder / "content";

    ContentCopy() { std::filesystem::copy("content", content, std::filesystem::copy_options::recursive); }
    // Pass a ContentCopy by reference: destroying a copy of it would delete the folder for both.
    ~ContentCopy() { std::filesystem::remove_all(folder); }

    Json Read(const std::string& file) const { return Json::parse(ReadFile(content / file)); }
    // Replaces the whole file, or creates it if it is new. The text goes out as given, which lets
    // a case write what a Json value cannot hold, such as 1e999 or a key that appears twice.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(content / file) << text;
    }
    // Parses, changes and rewrites the file. The rewritten text is laid out anew, with keys in
    // sorted order, so a case that depends on line numbers or on the order of keys needs Write.
    void Edit(const std::string& file, const std::function<void(Json&)>& edit) const {
        Json document = Read(file);
        edit(document);
        Write(file, document.dump(2));
    }
    // The first component of type `type` among `components`.
    static Json& Component(Json& components, const std::string& type) {
        for (Json& component : components) {
            if (component.value("type", "") == type) {
                // A reference into the caller's document, so assigning to it or erasing from it
                // changes what Edit writes back.
                return component;
            }
        }
        // A case whose target has vanished from the shipped content thus fails with this message,
        // instead of running the game on an unbroken copy.
        throw std::runtime_error("no component " + type);
    }
};

// `levels` objects, each the only child of the one before.
std::string NestedObjects(int levels) {
    // Two levels give {"name": "N", "children": [{"name": "N", "children": []}]}. The text is
    // built by loops, without a nested Json value, so a depth of 20000 takes no recursion here.
    // The table also uses 100 levels, which is past the limit of 64 that its expected message
    // names.
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += R"({"name": "N", "children": [)";
    }
    for (int level = 0; level < levels; ++level) {
        text += "]}";
    }
    return text;
}

// One row of the table. `name` becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
struct BrokenCase {
    const char* name;
    std::function<void(const ContentCopy&)> breakContent;
    // Matched as a part of the error output; the temporary folder in front of "content/..." is
    // left out, as no row can know it.
    const char* expected;
    // Added after the usual options. SceneIsAFolder uses it to break nothing in the copy and pass
    // a folder as --scene; its expected message shows the name being looked up inside the content
    // folder.
    std::vector<std::string> extraArguments = {};
};

class BrokenContentFolder : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentFolder, StopsTheGameWithStatusTwoNamingTheFileAndTheField) {
    const ContentCopy copy;
    GetParam().breakContent(copy);
    // Should the game accept the broken content, the limit of 5 frames ends it, and the test fails
    // on the status instead of waiting on.
    std::vector<std::string> arguments{
        "--headless", "--frames",           "5", "--data-dir", (copy.folder / "data").string(),
        "--content",  copy.content.string()};
    arguments.insert(arguments.end(), GetParam().extraArguments.begin(), GetParam().extraArguments.end());
    GameProcess game(arguments);
    EXPECT_EQ(game.Wait(), 2) << game.ErrorOutput();
    EXPECT_THAT(game.ErrorOutput(), HasSubstr(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContentFolder,
    ::testing::Values(
        BrokenCase{
            "NumberOutOfRange",
            [](const ContentCopy& copy) {
                // 1e999 is beyond a double (largest about 1.8e308), so the JSON parser itself
                // refuses it. Edit could not produce this: an infinite Json number is written as
                // null.
                copy.Write("settings/player.json",
                           R"({"type": "PlayerInstanceSettings", "lifestealBase": 1e999})");
            },
            "content/settings/player.json: lifestealBase: [json.exception.out_of_range.406] number overflow "
            "parsing '1e999' (line 1)"},
        BrokenCase{"NumberBeyondAFloat",
                   [](const ContentCopy& copy) {
                       // 1e39 fits a double, so the parser takes it and the refusal comes from the
                       // check against the range of a float, about 3.4e38.
                       copy.Write("settings/player.json",
                                  R"({"type": "PlayerInstanceSettings", "lifestealBase": 1e39})");
                   },
                   "content/settings/player.json: lifestealBase: expected a number from -3.40282e+38 to "
                   "3.40282e+38, found 1e+39"},
        BrokenCase{"ListenerListNamesNoObject",
                   [](const ContentCopy& copy) {
                       // Only the path is wrong, while the child, component and list stay as
                       // shipped. The expected children[2] and components[1] are positions in the
                       // shipped file and must follow it if its order changes.
                       copy.Edit("templates/ui/tutorial.json", [](Json& overlay) {
                           for (Json& child : overlay["children"]) {
                               if (child["name"] == "Move Hand") {
                                   ContentCopy::Component(child["components"],
                                                          "TutorialHandMoving")["onShow"][0]["object"] =
                                       "Move Hand/Nowhere";
                               }
                           }
                       });
                   },
                   "content/templates/ui/tutorial.json: children[2].components[1](TutorialHandMoving)."
                   "onShow[0].object: no object at \"Move Hand/Nowhere\""},
        BrokenCase{"ListenerListNamesNoOperation",
                   [](const ContentCopy& copy) {
                       copy.Edit("templates/ui/tutorial.json", [](Json& overlay) {
                           for (Json& child : overlay["children"]) {
                               if (child["name"] == "Move Hand") {
                                   ContentCopy::Component(child["components"],
                                                          "TutorialHandMoving")["onHide"][0]["operation"] =
                                       "Explode";
                               }
                           }
                       });
                   },
                   "onHide[0].operation: the object at \"Move Hand/Hide\" has no operation \"Explode\""},
        BrokenCase{"SceneIsAFolder",
                   [](const ContentCopy&) {},
                   "content/scenes: is a folder, not a file",
                   {"--scene", "scenes"}},
        BrokenCase{"RepeatedKey",
                   [](const ContentCopy& copy) {
                       // Edited as text because a Json object keeps one value per key. The
                       // insertion goes right after the first brace, so the shipped bossInterval
                       // becomes the second one.
                       std::string text = ReadFile(copy.content / "settings/world.json");
                       text.insert(text.find('{') + 1, R"("bossInterval": 4,)");
                       copy.Write("settings/world.json", text);
                   },
                   "content/settings/world.json: bossInterval: appears twice in one object"},
        BrokenCase{"ChildrenNestedTwentyThousandDeep",
                   [](const ContentCopy& copy) { copy.Write("templates/deep.json", NestedObjects(20000)); },
                   "content/templates/deep.json: children[0]"},
        BrokenCase{"ChildrenNestedDeeperThanObjectsMay",
                   [](const ContentCopy& copy) { copy.Write("templates/deep.json", NestedObjects(100)); },
                   "objects nest more than 64 deep"},
        BrokenCase{"EmptyRoomList",
                   [](const ContentCopy& copy) {
                       copy.Edit("settings/world.json",
                                 [](Json& world) { world["levelTemplates"] = Json::array(); });
                   },
                   "content/settings/world.json: levelTemplates: must not be empty"},
        BrokenCase{"RoomListNamingAnEnemy",
                   [](const ContentCopy& copy) {
                       // enemies/grunt is a template that exists, so it is its lack of
                       // LevelSettings that is refused, not a missing file. The message must give
                       // index 1, the one entry changed.
                       copy.Edit("settings/world.json",
                                 [](Json& world) { world["levelTemplates"][1] = "enemies/grunt"; });
                   },
                   "content/settings/world.json: levelTemplates[1]: the template \"enemies/grunt\" has no "
                   "LevelSettings on its root"},
        BrokenCase{
            "BossLevelsWithoutBossRooms",
            [](const ContentCopy& copy) {
                // An empty list is refused here because the shipped bossInterval, left as it is,
                // calls for boss levels.
                copy.Edit("settings/world.json", [](Json& world) { world["bossTemplates"] = Json::array(); });
            },
            "content/settings/world.json: bossTemplates: must not be empty while bossInterval brings boss "
            "levels"},
        BrokenCase{
            "RoomWithoutItsGateway",
            [](const ContentCopy& copy) {
                copy.Edit("templates/rooms/room_03_crossing.json", [](Json& room) {
                    ContentCopy::Component(room["components"], "LevelSettings").erase("gateway");
                });
            },
            "content/templates/rooms/room_03_crossing.json: components[0](LevelSettings).gateway: must be "
            "set"},
        BrokenCase{
            "MilestoneArraysOfDifferentLengths",
            [](const ContentCopy& copy) {
                // erase(0) removes the element at index 0, not a value 0: four bonuses become
                // three against four milestone levels, and the message gives both counts.
                copy.Edit("settings/internalUpgrades.json", [](Json& settings) {
                    settings["internalMilestoneUpgrades"][1]["bonusIncrease"].erase(0);
                });
            },
            "content/settings/internalUpgrades.json: internalMilestoneUpgrades[1].bonusIncrease: has 3 "
            "items but milestoneLevels has 4; they are indexed alike"},
        BrokenCase{"NegativeUpgradeCost",
                   [](const ContentCopy& copy) {
                       copy.Edit("settings/permanentUpgrades.json",
                                 [](Json& settings) { settings["upgradeCostIncrement"]["coreValue"] = -50; });
                   },
                   "content/settings/permanentUpgrades.json: upgradeCostIncrement: must be at least 0"},
        BrokenCase{"NegativeHealth",
                   [](const ContentCopy& copy) {
                       copy.Edit("templates/player/character.json", [](Json& character) {
                           ContentCopy::Component(character["components"], "PlayerInstance")["maxHealth"] =
                               -5;
                       });
                   },
                   "(PlayerInstance).maxHealth: must be at least 1, found -5"},
        BrokenCase{"NegativeFireRate",
                   [](const ContentCopy& copy) {
                       std::string text = ReadFile(copy.content / "scene.json");
                       const std::string authored = R"("fireRate": 2)";
                       // If the scene no longer holds exactly this text, find returns npos and
                       // replace throws std::out_of_range, so the test fails there. Only the first
                       // match is changed.
                       text.replace(text.find(authored), authored.size(), R"("fireRate": -2)");
                       copy.Write("scene.json", text);
                   },
                   "(ProjectileController).fireRate: must be above 0, found -2"},
        BrokenCase{"NegativeAgentRadius",
                   [](const ContentCopy& copy) {
                       copy.Edit("settings/navigation.json",
                                 [](Json& settings) { settings["agentRadius"] = -0.5; });
                   },
                   "content/settings/navigation.json: agentRadius: must be at least 0, found -0.5"},
        BrokenCase{"MinimumAboveItsMaximum",
                   [](const ContentCopy& copy) {
                       copy.Edit("settings/player.json", [](Json& settings) {
                           settings["barelySurviveSettings"]["minDamage"] = 150;
                       });
                   },
                   "content/settings/player.json: barelySurviveSettings.minDamage: is above maxDamage"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BrokenContentFolder, TheSaveInspectorRefusesItToo) {
    const ContentCopy copy;
    const std::string data = (copy.folder / "data").string();
    // A short run on the shipped content comes first, so that the inspector gets a data folder the
    // game itself has used. The scene is broken only afterwards, and only in the copy.
    GameProcess game({"--headless", "--frames", "1", "--data-dir", data});
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    copy.Write("scene.json", R"({"name": "Main", "objects": [{"name": "A", "position": [0, 1e999, 0]}]})");
    const std::string executable = (GameProcess::Executable().parent_path() / "floorbound-save").string();
    const std::filesystem::path errors = copy.folder / "errors.txt";
    // The strings are finished before fork, so the child only has to open files and call exec, and
    // builds no strings in its copy of the test process.
    const std::string content = copy.content.string();
    const pid_t child = fork();
    if (child == 0) {
        dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        // execl needs a null char pointer as its last argument, hence the cast; it returns only if
        // it fails.
        execl(executable.c_str(), executable.c_str(), "--data-dir", data.c_str(), "--content",
              content.c_str(), "keys", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and the flushing of buffers inherited from the test
        // process. 127 differs from the expected 1, so a program that could not start is not taken
        // for a refusal.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(ReadFile(errors), HasSubstr("content/scene.json: objects[0].position[1]: "));
}

// `arguments` is a function since the folder is made only when the test runs, after the table was
// built.
struct CommandLineCase {
    const char* name;
    std::function<std::vector<std::string>(const std::filesystem::path& folder)> arguments;
    const char* expected;
};

class RefusedCommandLine : public ::testing::TestWithParam<CommandLineCase> {};

// Each row asks for dump.json in its folder, so the file's absence shows that the game stopped
// before its normal end.
TEST_P(RefusedCommandLine, ExitsWithStatusSixtyFourAndSaysWhy) {
    const std::filesystem::path folder = NewTemporaryFolder("command-line");
    GameProcess game(GetParam().arguments(folder));
    EXPECT_EQ(game.Wait(), 64) << game.ErrorOutput();
    EXPECT_THAT(game.ErrorOutput(), HasSubstr(GetParam().expected));
    EXPECT_FALSE(std::filesystem::exists(folder / "dump.json")) << "nothing ran";
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCommandLine,
    ::testing::Values(CommandLineCase{"InputScriptIsAFolder",
                                      [](const std::filesystem::path& folder) {
                                          // The temporary folder itself is passed as the script:
                                          // it exists, so the refusal is about its kind.
                                          return std::vector<std::string>{"--headless",
                                                                          "--frames",
                                                                          "5",
                                                                          "--data-dir",
                                                                          (folder / "data").string(),
                                                                          "--input-script",
                                                                          folder.string(),
                                                                          "--dump-state",
                                                                          (folder / "dump.json").string()};
                                      },
                                      "is a folder, not a script file"},
                      CommandLineCase{"EmptyDataFolder",
                                      [](const std::filesystem::path& folder) {
                                          return std::vector<std::string>{"--headless",
                                                                          "--frames",
                                                                          "5",
                                                                          "--data-dir",
                                                                          "",
                                                                          "--dump-state",
                                                                          (folder / "dump.json").string()};
                                      },
                                      "--data-dir needs a path, not an empty text"},
                      CommandLineCase{"EmptyContentFolder",
                                      [](const std::filesystem::path& folder) {
                                          return std::vector<std::string>{"--headless",
                                                                          "--frames",
                                                                          "5",
                                                                          "--data-dir",
                                                                          (folder / "data").string(),
                                                                          "--content",
                                                                          "",
                                                                          "--dump-state",
                                                                          (folder / "dump.json").string()};
                                      },
                                      "--content needs a path, not an empty text"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace floorbound
