/*
 * Checks how AppPaths chooses the data folder and creates it. An explicit folder comes first, then
 * an absolute XDG_DATA_HOME, then .local/share below an absolute HOME; otherwise the folder is
 * empty. The tests set these variables through ScopedEnvironment, and use scratch folders where
 * real directories are made.
 */
#include "engine/services/AppPaths.h"

#include "ScopedEnvironment.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace floorbound {
namespace {

TEST(AppPathsTest, DefaultDataFolderFollowsXdgDataHomeOnlyWhenItIsAbsolute) {
    struct Case {
        const char* name;
        // nullopt leaves the variable unset, which is a different case from setting it to an empty
        // string, though both fall back to HOME.
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        // Empty when neither variable yields an absolute folder.
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME absolute", "/data/xdg", "/home/player", "/data/xdg/floorbound"},
        {"XDG_DATA_HOME with a trailing slash", "/data/xdg/", "/home/player", "/data/xdg/floorbound"},
        {"XDG_DATA_HOME unset", std::nullopt, "/home/player", "/home/player/.local/share/floorbound"},
        {"XDG_DATA_HOME empty", "", "/home/player", "/home/player/.local/share/floorbound"},
        {"XDG_DATA_HOME relative", "relative/data", "/home/player", "/home/player/.local/share/floorbound"},
        {"neither gives an absolute folder", "relative/data", std::nullopt, ""},
        {"HOME relative", std::nullopt, "player", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ScopedEnvironment environment;
        environment.Set("XDG_DATA_HOME", testCase.dataHome);
        environment.Set("HOME", testCase.home);

        EXPECT_EQ(AppPaths::DefaultDataFolder(), std::filesystem::path(testCase.expected));
        EXPECT_EQ(AppPaths().DataFolder(), std::filesystem::path(testCase.expected));
    }
}

TEST(AppPathsTest, ExplicitFolderOverridesTheEnvironmentAndHoldsThePreferencesFile) {
    ScopedEnvironment environment;
    // Would lead to /data/xdg/floorbound, so a lost override would show.
    environment.Set("XDG_DATA_HOME", "/data/xdg");

    const AppPaths paths("/games/floorbound-data");

    EXPECT_EQ(paths.DataFolder(), std::filesystem::path("/games/floorbound-data"));
    // The explicit folder is used as given, with no further "floorbound" folder added.
    EXPECT_EQ(paths.PreferencesFile(), std::filesystem::path("/games/floorbound-data/preferences.db"));
}

TEST(AppPathsTest, CreateDataFolderMakesMissingParentsAndIsRepeatable) {
    const ScratchFolder scratch;
    const AppPaths paths(scratch / "a" / "b" / "floorbound");

    // The streamed part is evaluated only on failure, when it repeats the call to obtain the error
    // text.
    ASSERT_TRUE(paths.CreateDataFolder()) << paths.CreateDataFolder().Error();
    EXPECT_TRUE(std::filesystem::is_directory(paths.DataFolder()));
    // The folder now exists, and that counts as success.
    EXPECT_TRUE(paths.CreateDataFolder());
}

TEST(AppPathsTest, CreateDataFolderReportsAFolderThatCannotBeMade) {
    const ScratchFolder scratch;
    std::ofstream(scratch / "occupied") << "a file where a folder should go";

    // Covers a file at the folder's own place and a file in place of its parent.
    for (const AppPaths& paths :
         {AppPaths(scratch / "occupied"), AppPaths(scratch / "occupied" / "floorbound")}) {
        SCOPED_TRACE(paths.DataFolder().string());
        const ServiceResult result = paths.CreateDataFolder();
        EXPECT_FALSE(result);
        // The message has to name the folder, so that the user can tell which path failed.
        EXPECT_NE(result.Error().find(paths.DataFolder().string()), std::string::npos) << result.Error();
    }
}

TEST(AppPathsTest, CreateDataFolderWithoutAFolderTellsHowToChooseOne) {
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", std::nullopt);
    environment.Set("HOME", std::nullopt);

    const ServiceResult result = AppPaths().CreateDataFolder();

    EXPECT_FALSE(result);
    // With no folder to name, the message points to the command line option instead.
    EXPECT_NE(result.Error().find("--data-dir"), std::string::npos) << result.Error();
}

} // namespace
} // namespace floorbound
