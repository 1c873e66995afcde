/*
 * Checks what AppInfo reports about the build, the device and the kind of installation. Real
 * values are tested loosely, while the static functions InstallModeFor and DeviceModelFor are
 * given prepared files and paths so that exact answers can be expected. The device identifier is
 * checked across separate AppInfo objects, which shows that it is stored in the data folder.
 */
#include "engine/services/AppInfo.h"

#include "engine/core/EngineLog.h"
#include "engine/services/AppPaths.h"

#include "ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace floorbound {
namespace {

TEST(AppInfoTest, DescribesThisBuild) {
    const ScratchFolder scratch;
    const AppInfo info{AppPaths(scratch.Path())};

    EXPECT_EQ(info.Version(), FLOORBOUND_VERSION);
    EXPECT_EQ(info.ProductName(), "Floorbound");
#ifdef FLOORBOUND_DEVELOPMENT
    EXPECT_TRUE(info.IsDevelopmentBuild());
#else
    EXPECT_FALSE(info.IsDevelopmentBuild());
#endif
    // The tests run from the build folder.
    EXPECT_EQ(info.InstallMode(), "developer");
    EXPECT_FALSE(info.OperatingSystem().empty());
    EXPECT_FALSE(info.DeviceModel().empty());
}

TEST(AppInfoTest, DeviceIdentifierIsKeptPerDataFolder) {
    const ScratchFolder scratch;
    const AppPaths paths(scratch / "data");

    const std::string first = AppInfo(paths).DeviceIdentifier();
    // A new AppInfo on the same paths, so the identifier can't come from a member of the first
    // object.
    const std::string second = AppInfo(paths).DeviceIdentifier();
    const std::string otherFolder = AppInfo(AppPaths(scratch / "other data")).DeviceIdentifier();

    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(second, first);
    EXPECT_NE(otherFolder, first);
}

TEST(AppInfoTest, AnUnreadableDeviceIdentifierIsReplacedAndKept) {
    const ScratchFolder scratch;
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // AppInfo reads it.
    std::ofstream(scratch / "device-id") << "n/a\n";
    const ScopedLogCapture log;

    const std::string replaced = AppInfo(AppPaths(scratch.Path())).DeviceIdentifier();

    EXPECT_THAT(replaced, testing::MatchesRegex("[0-9a-f]{32}"));
    // A second object returning the same value shows that the replacement was written back.
    EXPECT_EQ(AppInfo(AppPaths(scratch.Path())).DeviceIdentifier(), replaced);
    EXPECT_TRUE(log.Contains("device identifier"));
}

TEST(AppInfoTest, InstallModeIsDeveloperOnlyInsideABuildFolder) {
    const ScratchFolder scratch;
    std::filesystem::create_directories(scratch / "build" / "apps");
    std::filesystem::create_directories(scratch / "opt" / "bin");
    // An empty marker is enough, and it lies one level above the folder of the executable tested
    // below.
    std::ofstream(scratch / "build" / "CMakeCache.txt") << "";

    EXPECT_EQ(AppInfo::InstallModeFor(scratch / "build" / "apps" / "floorbound"), "developer");
    EXPECT_EQ(AppInfo::InstallModeFor(scratch / "opt" / "bin" / "floorbound"), "installed");
    EXPECT_EQ(AppInfo::InstallModeFor("floorbound"), "installed");
}

TEST(AppInfoTest, DeviceModelIsTheFirmwareProductNameElseTheMachine) {
    const ScratchFolder scratch;
    // The outer spaces and the newline must go, while the spaces inside the name stay.
    std::ofstream(scratch / "named") << "  Example Laptop 14 \n";
    std::ofstream(scratch / "blank") << " \n";

    EXPECT_EQ(AppInfo::DeviceModelFor(scratch / "named", "x86_64"), "Example Laptop 14");
    // A file with nothing but white space counts as no name, just like a missing file.
    EXPECT_EQ(AppInfo::DeviceModelFor(scratch / "blank", "x86_64"), "x86_64");
    EXPECT_EQ(AppInfo::DeviceModelFor(scratch / "missing", "aarch64"), "aarch64");
}

} // namespace
} // namespace floorbound
