/*
 * Feeds damaged files to PreferencesStore::Open and checks both the store that comes back and what
 * is left on disk. The tests plant bytes in a scratch folder, open the store there, then find
 * renamed files by pattern and compare their contents. Damaged data has to survive byte for byte
 * under a new name, while a working store takes over the original path. ReadBytes and WriteBytes
 * use binary mode, since the comparisons are exact.
 */
#include "engine/services/PreferencesStore.h"

#include "engine/core/EngineLog.h"

#include "ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a content
// mismatch rather than as an error of its own.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Replaces existing content. The temporary stream closes at the end of the statement, so the bytes
// are written out before the caller goes on to open the file.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes of a real, closed store holding enough entries to span many pages.
std::string ValidStoreBytes() {
    const ScratchFolder scratch;
    {
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(scratch / "preferences.db");
        EXPECT_TRUE(opened.store) << opened.error;
        for (int index = 0; index < 400; ++index) {
            // 400 values of 200 bytes make at least 80,000 bytes of payload.
            opened.store->SetString("key" + std::to_string(index), std::string(200, 'v'));
        }
        EXPECT_TRUE(opened.store->Save());
    }
    return ReadBytes(scratch / "preferences.db");
}

std::vector<std::filesystem::path> MovedAsideFiles(const std::filesystem::path& folder) {
    // The whole name has to match, so a companion ending in "Z-wal" is not counted: the optional
    // suffix takes a dash and digits only.
    static const std::regex movedName(R"(preferences\.db\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (std::regex_match(entry.path().filename().string(), movedName)) {
            moved.push_back(entry.path());
        }
    }
    return moved;
}

TEST(PreferencesStoreRecoveryTest, AFileThatIsNotAStoreIsMovedAsideWithItsBytesAndAFreshStoreUsed) {
    const std::string validBytes = ValidStoreBytes();
    // Half of this is still more than 8192 bytes, well past the 40 bytes of the truncated header,
    // so the two cut cases stay distinct kinds of damage.
    ASSERT_GT(validBytes.size(), 16384u);
    std::string garbage(4096, '\0');
    for (std::size_t index = 0; index < garbage.size(); ++index) {
        // Repeatable filler: the bytes run 11, 48, 85 and so on, wrapping past 255, so index 7
        // gives 270 - 256 = 14.
        garbage[index] = static_cast<char>(index * 37 + 11);
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool movedAside;
    };
    const Case cases[] = {
        {"garbage bytes", garbage, true},
        {"a truncated header", validBytes.substr(0, 40), true},
        {"a store cut off mid-file", validBytes.substr(0, validBytes.size() / 2), true},
        {"an empty file is an empty store", "", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ScratchFolder scratch;
        const std::filesystem::path file = scratch / "preferences.db";
        WriteBytes(file, testCase.bytes);
        // Starts just before Open, so the entry counts below cover that call alone.
        const ScopedLogCapture log;

        PreferencesStore::OpenResult opened = PreferencesStore::Open(file);

        ASSERT_TRUE(opened.store) << opened.error;
        // ValidStoreBytes wrote key0, so this would fail if part of the cut store were carried
        // into the new one.
        EXPECT_FALSE(opened.store->HasKey("key0"));
        const std::vector<std::filesystem::path> moved = MovedAsideFiles(scratch.Path());
        if (testCase.movedAside) {
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(ReadBytes(moved[0]), testCase.bytes);
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].level, LogLevel::warning);
            EXPECT_THAT(log.Entries()[0].message, testing::HasSubstr(moved[0].string()));
        } else {
            EXPECT_TRUE(moved.empty());
            EXPECT_TRUE(log.Entries().empty());
        }

        opened.store->SetInt("fresh", 1);
        ASSERT_TRUE(opened.store->Save());
        // Closes the store first, so the next Open has to read what Save left in the file.
        opened.store.reset();
        const PreferencesStore::OpenResult reopened = PreferencesStore::Open(file);
        ASSERT_TRUE(reopened.store) << reopened.error;
        EXPECT_EQ(reopened.store->GetInt("fresh", 0), 1);
        // An unchanged count shows that the replacement store is itself accepted and not moved
        // aside in turn.
        EXPECT_EQ(MovedAsideFiles(scratch.Path()).size(), moved.size());
    }
}

TEST(PreferencesStoreRecoveryTest, ASecondDamagedFileNeverReplacesTheFirstMovedAside) {
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch / "preferences.db";
    const ScopedLogCapture log;

    for (const std::string bytes : {"first damaged file", "second damaged file"}) {
        std::filesystem::remove(file);
        WriteBytes(file, std::string(1024, bytes[0]) + bytes);
        // The store is a temporary, closed before the next pass removes the file. Both passes can
        // fall within the same second, which leaves the digits in the two moved names equal; they
        // must still get separate files.
        ASSERT_TRUE(PreferencesStore::Open(file).store);
    }

    std::vector<std::string> movedContents;
    for (const std::filesystem::path& moved : MovedAsideFiles(scratch.Path())) {
        movedContents.push_back(ReadBytes(moved));
    }
    // Directory iteration has no fixed order, so the contents are compared without one.
    EXPECT_THAT(movedContents, testing::UnorderedElementsAre(std::string(1024, 'f') + "first damaged file",
                                                             std::string(1024, 's') + "second damaged file"));
}

TEST(PreferencesStoreRecoveryTest, ADamagedFileIsMovedAsideTogetherWithItsJournal) {
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch / "preferences.db";
    {
        const PreferencesStore::OpenResult source = PreferencesStore::Open(scratch / "source.db");
        ASSERT_TRUE(source.store) << source.error;
        source.store->SetString("old", std::string(5000, 'o'));
        ASSERT_TRUE(source.store->Save());
    }
    {
        // A copy taken while a store is open: its latest commit is only in the write-ahead log, which does
        // not hold the first page, so the damaged main file cannot be read through it.
        const PreferencesStore::OpenResult source = PreferencesStore::Open(scratch / "source.db");
        ASSERT_TRUE(source.store) << source.error;
        source.store->SetString("later", "in the journal");
        ASSERT_TRUE(source.store->Save());
        // Both copies are made while the source is still open, because closing it may fold the log
        // into the main file. copy_file throws if the log is not there.
        std::filesystem::copy_file(scratch / "source.db", file);
        std::filesystem::copy_file(scratch / "source.db-wal", scratch / "preferences.db-wal");
    }
    // Read before Open, which is expected to rename this file.
    const std::string journalBytes = ReadBytes(scratch / "preferences.db-wal");
    WriteBytes(file, std::string(4096, 'x'));
    const ScopedLogCapture log;

    const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);

    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_FALSE(opened.store->HasKey("old"));
    // This key exists only in the journal, so finding it would mean the old log had been applied
    // to the new store.
    EXPECT_FALSE(opened.store->HasKey("later"));
    const std::vector<std::filesystem::path> moved = MovedAsideFiles(scratch.Path());
    ASSERT_EQ(moved.size(), 1u);
    // The journal takes the full moved name plus "-wal", so the pair still belongs together.
    std::filesystem::path movedJournal = moved[0];
    movedJournal += "-wal";
    EXPECT_EQ(ReadBytes(movedJournal), journalBytes);
}

} // namespace
} // namespace floorbound
