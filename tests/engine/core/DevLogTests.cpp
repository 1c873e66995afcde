/*
 * Sends the same six log calls with development logging on and then off, and compares what the
 * capture received: all six, or just the forced one.
 */
#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace floorbound {
namespace {

TEST(DevLog, DevelopmentBuildsWriteEveryLevelAndShippedBuildsOnlyTheForcedOne) {
    // The flag is shared by the whole process, so its old value is put back at the end for later
    // tests.
    const bool wasEnabled = DevLog::Enabled();
    for (const bool development : {true, false}) {
        DevLog::SetEnabled(development);
        // Created anew in each pass, so the entries of the first do not count in the second.
        ScopedLogCapture log;
        DevLog::Log("plain");
        DevLog::LogWarning("Wave {0} of {1}", 2, 5);
        DevLog::LogError("broken");
        DevLog::LogException(std::runtime_error("thrown"));
        DevLog::LogWithTime("stamped");
        DevLog::LogForced("Saving on {0}", "Quit");
        if (development) {
            ASSERT_EQ(log.Entries().size(), 6u);
            EXPECT_EQ(log.Entries()[1].message, "Wave 2 of 5");
            EXPECT_EQ(log.Entries()[1].level, LogLevel::warning);
            EXPECT_EQ(log.Entries()[3].message, "thrown");
            EXPECT_EQ(log.Entries()[4].message.front(), '[');
        } else {
            ASSERT_EQ(log.Entries().size(), 1u);
        }
        // Holds in both passes because the forced call is made last.
        EXPECT_EQ(log.Entries().back().message, "[Project]: Saving on Quit");
    }
    DevLog::SetEnabled(wasEnabled);
}

} // namespace
} // namespace floorbound
