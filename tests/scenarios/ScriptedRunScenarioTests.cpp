// A fixed input script on a fixed seed ends in the stored state dump, so that work on how fast the
// engine runs cannot change how the game plays unnoticed. When a change is meant to change play,
// regenerate the stored dump (from the root of the tree, after building the dev preset) with:
// clang-format off
//   build/dev/apps/floorbound --headless --skip-tutorial --seed 26 --frames 7200 --data-dir "$(mktemp -d)" --input-script tests/scenarios/data/scripted-run.txt --dump-state tests/scenarios/data/scripted-run-dump.json
// clang-format on
#include "GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace floorbound {
namespace {

using testing::GameProcess;
using testing::NewTemporaryFolder;
using testing::ReadFile;

const std::filesystem::path data = std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "tests/scenarios/data";

// The dump less what depends on the kind of build rather than on play: the cheat menu, built into
// development builds only, and the count of scene objects, which holds the menu's.
nlohmann::json PlayedState(nlohmann::json dump) {
    dump.erase("cheatMenu");
    dump.erase("objects");
    return dump;
}

TEST(ScriptedRun, TheDumpOfAScriptedRunIsTheStoredOne) {
    const std::filesystem::path folder = NewTemporaryFolder("scripted-run");
    const std::filesystem::path dump = folder / "dump.json";
    GameProcess game({"--headless", "--seed", "26", "--frames", "7200", "--data-dir",
                      (folder / "data").string(), "--input-script", (data / "scripted-run.txt").string(),
                      "--dump-state", dump.string()});
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    const nlohmann::json played = PlayedState(nlohmann::json::parse(ReadFile(dump)));
    const nlohmann::json stored =
        PlayedState(nlohmann::json::parse(ReadFile(data / "scripted-run-dump.json")));
    // The differences as a patch from the stored dump: which fields moved, not two pages of JSON.
    EXPECT_EQ(played, stored) << nlohmann::json::diff(stored, played).dump(2);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace floorbound
