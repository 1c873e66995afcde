/*
 * Damages store files and rows on purpose and checks that opening and saving keep the unreadable
 * data on disk. Each test builds its files in its own scratch folder, opens the store, then
 * inspects the folder by file name for moved or copied files, usually with the log captured. A
 * damaged file is moved aside and replaced by a fresh store, a row the store cannot read is copied
 * aside just before a save overwrites it, and read-only opening does neither. Stores are closed by
 * scope or reset before their file is read or reopened.
 */
#include "engine/services/PreferencesStore.h"

#include "engine/core/EngineLog.h"

#include "ScratchFolder.h"

#include <sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// Gives an empty string when the file cannot be opened, so comparing it with non-empty expected
// bytes also proves that the file exists.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Replaces earlier content. The stream is a temporary, so it is flushed and closed before the
// function returns and a store opened next sees all the bytes.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The bytes of a real, closed store holding enough entries to span many pages.
std::string ValidStoreBytes() {
    const ScratchFolder scratch;
    {
        // The inner block closes the store before its file is read, because while a store is open
        // its latest commit may still be only in the write-ahead log.
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(scratch / "preferences.db");
        EXPECT_TRUE(opened.store) << opened.error;
        // 400 values of 200 characters are 80,000 bytes of text, comfortably more than the 16,384
        // bytes the first test demands of the result.
        for (int index = 0; index < 400; ++index) {
            opened.store->SetString("key" + std::to_string(index), std::string(200, 'v'));
        }
        EXPECT_TRUE(opened.store->Save());
    }
    return ReadBytes(scratch / "preferences.db");
}

// The whole name has to match: a UTC-style stamp of eight digits, T, six digits and Z, with an
// optional dash and number. A journal moved along with its store ends in "-wal" and is therefore
// not counted, so one damaged store gives one entry even when it had a journal.
std::vector<std::filesystem::path> MovedAsideFiles(const std::filesystem::path& folder) {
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
    // Guards the cases below: half of such a file is still over 8,192 bytes, so it has a complete
    // header and fails for its missing pages, unlike the 40-byte case, which ends inside SQLite's
    // 100-byte header.
    ASSERT_GT(validBytes.size(), 16384u);
    std::string garbage(4096, '\0');
    for (std::size_t index = 0; index < garbage.size(); ++index) {
        // Since 37 is odd, the low byte runs through all 256 values before repeating, 16 times
        // over 4,096 bytes. It starts 11, 48, 85, which is not how a SQLite file begins.
        garbage[index] = static_cast<char>(index * 37 + 11);
    }
    struct Case {
        const char* name;
        std::string bytes;
        bool movedAside;
    };
    // The last case differs because SQLite accepts a file of zero length as a database without
    // tables, so there is nothing to move aside.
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
        // Captured per case and only from here on, so the exact entry counts below concern this
        // one opening.
        const ScopedLogCapture log;

        PreferencesStore::OpenResult opened = PreferencesStore::Open(file);

        ASSERT_TRUE(opened.store) << opened.error;
        // The valid store held key0, so its absence shows that a cut-off store is replaced as a
        // whole, not partly read.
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
        // Closes the fresh store so that the next opening reads what the save left on disk.
        opened.store.reset();
        const PreferencesStore::OpenResult reopened = PreferencesStore::Open(file);
        ASSERT_TRUE(reopened.store) << reopened.error;
        EXPECT_EQ(reopened.store->GetInt("fresh", 0), 1);
        // The replacement has to be a sound store itself: opening it again must leave the count at
        // one, or at zero for the empty file.
        EXPECT_EQ(MovedAsideFiles(scratch.Path()).size(), moved.size());
    }
}

TEST(PreferencesStoreRecoveryTest, ASecondDamagedFileNeverReplacesTheFirstMovedAside) {
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch / "preferences.db";
    const ScopedLogCapture log;

    for (const std::string bytes : {"first damaged file", "second damaged file"}) {
        // On the first pass there is nothing to remove, which is not an error. On the second this
        // deletes the fresh store that took the first damaged file's place.
        std::filesystem::remove(file);
        // The padding repeats the text's first letter, 'f' or 's', so the two files differ
        // throughout and a mix-up would show.
        WriteBytes(file, std::string(1024, bytes[0]) + bytes);
        // The result is a temporary, so the store is closed again before the next pass deletes its
        // file. Both passes can fall within the same second, when the time stamp alone would give
        // both moved files one name.
        ASSERT_TRUE(PreferencesStore::Open(file).store);
    }

    std::vector<std::string> movedContents;
    for (const std::filesystem::path& moved : MovedAsideFiles(scratch.Path())) {
        movedContents.push_back(ReadBytes(moved));
    }
    // Compared in any order, because directory iteration promises none.
    EXPECT_THAT(movedContents, testing::UnorderedElementsAre(std::string(1024, 'f') + "first damaged file",
                                                             std::string(1024, 's') + "second damaged file"));
}

TEST(PreferencesStoreRecoveryTest, ADamagedFileIsMovedAsideTogetherWithItsJournal) {
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch / "preferences.db";
    {
        // The source has a name of its own so that neither it nor its journal is mistaken for a
        // moved preferences file. Closing this block puts "old" into the main file.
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
        // Both files are copied while the source is open, since SQLite normally folds the log into
        // the main file and deletes it when the last connection closes.
        std::filesystem::copy_file(scratch / "source.db", file);
        std::filesystem::copy_file(scratch / "source.db-wal", scratch / "preferences.db-wal");
    }
    const std::string journalBytes = ReadBytes(scratch / "preferences.db-wal");
    // Only the main file is overwritten. The copied log stays beside it under the name SQLite
    // looks for.
    WriteBytes(file, std::string(4096, 'x'));
    const ScopedLogCapture log;

    const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);

    ASSERT_TRUE(opened.store) << opened.error;
    EXPECT_FALSE(opened.store->HasKey("old"));
    EXPECT_FALSE(opened.store->HasKey("later"));
    const std::vector<std::filesystem::path> moved = MovedAsideFiles(scratch.Path());
    ASSERT_EQ(moved.size(), 1u);
    std::filesystem::path movedJournal = moved[0];
    // Appends to the file name itself, where the / operator would add a path component. Keeping
    // the suffix right after the moved store's name keeps the two paired for SQLite.
    movedJournal += "-wal";
    EXPECT_EQ(ReadBytes(movedJournal), journalBytes);
}

} // namespace
} // namespace floorbound

namespace floorbound {
namespace {

// Goes straight to SQLite to write what the store's own setters would not. A failed ASSERT here
// leaves only this function, and the calling test carries on.
void ExecuteSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

std::vector<std::filesystem::path> UnreadableCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("preferences.db.unreadable-")) {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

TEST(PreferencesStoreRecoveryTest, ARowThatCannotBeReadIsCopiedAsideOnlyBeforeASaveOverwritesIt) {
    struct Case {
        const char* description;
        std::function<void(PreferencesStore&)> overwrite;
    };
    const Case cases[] = {
        {"set again", [](PreferencesStore& store) { store.SetInt("future", 1); }},
        {"deleted", [](PreferencesStore& store) { store.DeleteKey("future"); }},
        {"everything deleted", [](PreferencesStore& store) { store.DeleteAll(); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        const ScratchFolder scratch;
        const std::filesystem::path file = scratch / "preferences.db";
        {
            const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
            ASSERT_TRUE(opened.store) << opened.error;
            opened.store->SetInt("plain", 3);
            ASSERT_TRUE(opened.store->Save());
        }
        // A row of a kind this store does not read, as the missing key below confirms. It stays in
        // the table, and the test is about when it may be lost.
        ExecuteSql(file, "INSERT INTO preferences (key, kind, value) VALUES ('future', 'int64', 12)");

        const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_FALSE(opened.store->HasKey("future"));
        // Saving an unrelated key must not touch the unreadable row, so no copy is due yet.
        opened.store->SetInt("plain", 4);
        ASSERT_TRUE(opened.store->Save());
        EXPECT_TRUE(UnreadableCopies(scratch.Path()).empty())
            << "a save that leaves the row alone copies nothing";

        ScopedLogCapture log;
        testCase.overwrite(*opened.store);
        ASSERT_TRUE(opened.store->Save());
        const std::vector<std::filesystem::path> copies = UnreadableCopies(scratch.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(log.Contains("the store was copied to " + copies[0].string()));
        // The copy is opened read-only through SQLite, because the store itself would not show the
        // row. It must still hold the kind and the value 12 from before the overwrite.
        sqlite3* copy = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copies[0].c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT kind, value FROM preferences WHERE key = 'future'", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "int64");
        EXPECT_EQ(sqlite3_column_int(statement, 1), 12);
        sqlite3_finalize(statement);
        sqlite3_close(copy);

        // The unreadable row is gone from the live store by now, so writing the same key again has
        // nothing left to preserve.
        opened.store->SetInt("future", 2);
        ASSERT_TRUE(opened.store->Save());
        EXPECT_EQ(UnreadableCopies(scratch.Path()).size(), 1u) << "one copy keeps the row";
    }
}

TEST(PreferencesStoreRecoveryTest, OpenedForReadingAStoreNeverChangesItsFolder) {
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch / "preferences.db";
    EXPECT_FALSE(PreferencesStore::Open(file, PreferencesStore::OpenMode::readOnly).store);
    EXPECT_TRUE(std::filesystem::is_empty(scratch.Path())) << "a missing store is not created";

    {
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("name", "value");
        ASSERT_TRUE(opened.store->Save());
    }
    // Read after the writable store has closed, as the reference for the read-only session below.
    const std::string stored = ReadBytes(file);
    {
        const PreferencesStore::OpenResult opened =
            PreferencesStore::Open(file, PreferencesStore::OpenMode::readOnly);
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.store->GetString("name"), "value");
        opened.store->SetString("name", "changed");
        // A read-only store accepts the setter call, but saving must report failure and leave the
        // file's bytes as they were.
        EXPECT_FALSE(opened.store->Save());
    }
    EXPECT_EQ(ReadBytes(file), stored);

    WriteBytes(file, "not a store at all, but long enough to look like a header of one......");
    const PreferencesStore::OpenResult damaged =
        PreferencesStore::Open(file, PreferencesStore::OpenMode::readOnly);
    EXPECT_FALSE(damaged.store);
    // The damage that a writable opening answers with a fresh store is returned here as an error,
    // with no store.
    EXPECT_THAT(damaged.error, ::testing::HasSubstr("is damaged"));
    EXPECT_TRUE(MovedAsideFiles(scratch.Path()).empty()) << "nothing is moved aside";
}

} // namespace
} // namespace floorbound
