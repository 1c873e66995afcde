// What the game and the save inspector do with saves that are damaged, crafted or cannot be written,
// with a second copy of the game on the same data folder, and with broken store keys.
#include "GameProcess.h"

#include "engine/services/PreferencesStore.h"
#include "game/economy/CurrencyState.h"
#include "game/persistence/AESEncryptor.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/persistence/ZipUtility.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace floorbound {
namespace {

using testing::GameProcess;
using ::testing::HasSubstr;
using testing::MarkerLine;
using testing::MarkerReached;
using testing::NewTemporaryFolder;
using testing::ReadFile;
using Map = SerializableDictionary<std::string, std::string>;

// How a program ended: its exit code, or 128 plus the signal number if a signal killed it, and all
// it wrote to standard error. The -1 is no value an ended program can give.
struct Outcome {
    int status = -1;
    std::string errors;
};

// Runs `executable` with `arguments`; with a file-size limit in bytes when `fileSizeLimit` is not 0.
Outcome RunProgram(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
                   rlim_t fileSizeLimit = 0) {
    // Made before the fork, so that parent and child both know the path. A file takes the child's
    // errors, so the parent can simply wait and read afterwards, with no pipe that could fill up
    // and block the child.
    const std::filesystem::path folder = NewTemporaryFolder("run");
    const pid_t child = fork();
    if (child == 0) {
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        dup2(open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        if (fileSizeLimit != 0) {
            // Soft and hard limit are the same, so the program cannot raise it again without
            // privileges. It is set in the child and survives `execv`, while the test process
            // stays unlimited. It holds for each file the program writes, its error output
            // included.
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // `execv` wants pointers to non-const characters but does not change the strings. They
        // belong to `executable` and `arguments`, which outlive the call.
        std::vector<char*> argv{const_cast<char*>(executable.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // The list has to end in a null pointer, as that is how `execv` finds its end.
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        // Reached only if `execv` fails. `_exit` ends the child without running the exit handlers
        // or flushing the buffers it inherited from the test process; a status of 127 therefore
        // points to a program that could not be started.
        _exit(127);
    }
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    // A normal exit with 2 gives 2; a death by SIGTERM, signal 15, gives 143. The error file is
    // read here, after the wait, when the child can write no more, and before its folder is
    // removed.
    Outcome outcome{WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus),
                    ReadFile(folder / "err")};
    std::filesystem::remove_all(folder);
    return outcome;
}

// The inspector is expected in the same directory as the game's executable, so the two have to be
// built side by side.
std::filesystem::path Inspector() {
    return GameProcess::Executable().parent_path() / "floorbound-save";
}

// Calls `LoadData` for its side effect: it sets the static `DeviceStorage::encryption`, to which
// the result refers. The reference is therefore to shared state and not to a key of the caller's
// own. The check is an EXPECT because an ASSERT needs a function that returns nothing.
const CipherKey& ProductKey() {
    const nlohmann::json keys = nlohmann::json::parse(ReadFile("content/settings/saveGame.json"));
    EXPECT_TRUE(
        DeviceStorage::LoadData(keys.at("AppKey").get<std::string>(), keys.at("SaveKey").get<std::string>()));
    return *DeviceStorage::encryption;
}

// A save game blob from record XML as it stands, compressed and encrypted the way the game writes them:
// what an earlier or later build, or a damaged disk, might leave.
std::string BlobOfXml(const std::string& xml) {
    // The order matters: compress, encrypt, then turn into text. Encrypted bytes hardly compress,
    // and a reader has to undo the steps in reverse.
    Bytes bytes(xml.begin(), xml.end());
    ZipUtility::ZipStream(bytes, 2048);
    return SerializationExtensions::ToStringBase64(AESEncryptor::Encrypt(bytes, ProductKey()));
}

// Neither argument is escaped. The cases depend on that to put forbidden characters and elements
// of another type into the record.
std::string ItemXml(const std::string& key, const std::string& valueElement) {
    return "<item><key><string>" + key + "</string></key><value>" + valueElement + "</value></item>";
}

// Looks at the folder itself, not at its subfolders, and the order of the result is unspecified.
// Callers check the size first and use the first entry when there is exactly one.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderContent(const std::filesystem::path& folder) {
    // Keyed by file name, so two snapshots compare equal whatever order the directory lists its
    // files in. A journal left beside the database would show as an extra entry.
    std::map<std::string, std::string> content;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The analytics folder is not the store's.
        if (entry.is_directory()) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        content[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return content;
}

// A data folder the game has played in once, with its save game.
struct SaveDamage : ::testing::Test {
    // Plays once so that each test starts from a store the game wrote itself. `folder` and `data`
    // are declared at the end of the class but are initialised before this body runs.
    SaveDamage() {
        const Outcome first = Game({"--frames", "30"});
        EXPECT_EQ(first.status, 0) << first.errors;
    }
    ~SaveDamage() override { std::filesystem::remove_all(folder); }

    // Puts the common options in front of the caller's. Each launch dumps to the same file, so
    // `ReadDump` shows the latest run that wrote one; a test that expects no dump has to remove
    // the old file first.
    Outcome Game(std::vector<std::string> arguments, rlim_t fileSizeLimit = 0) const {
        arguments.insert(arguments.begin(),
                         {"--headless", "--data-dir", data.string(), "--dump-state", Dump()});
        return RunProgram(GameProcess::Executable(), arguments, fileSizeLimit);
    }
    // The data folder goes first, then the command and its arguments.
    Outcome Inspect(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--data-dir", data.string()});
        return RunProgram(Inspector(), arguments);
    }
    std::string Dump() const { return (folder / "dump.json").string(); }
    nlohmann::json ReadDump() const { return nlohmann::json::parse(ReadFile(folder / "dump.json")); }

    // Gives the encoded save game as stored, or an empty string if the store does not open or has
    // no such entry. A store that does not open also fails the test, so an empty result does not
    // hide it.
    std::string StoredBlob() const {
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(data / "preferences.db");
        EXPECT_TRUE(opened.store) << opened.error;
        return opened.store ? opened.store->GetString("Secrets", "") : std::string();
    }
    // Writes straight to the store, past the checks of the inspector's import, which is how a test
    // gets a bad save in. A failed ASSERT leaves this function only; the calling test goes on.
    void StoreBlob(const std::string& blob) const {
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(data / "preferences.db");
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("Secrets", blob);
        ASSERT_TRUE(opened.store->Save());
    }
    // Decodes the stored save with the product key, independently of the game, so a test can look
    // at single records after a run.
    Map StoredMap() const {
        return SerializationExtensions::DeserializeFromBase64<Map>(StoredBlob(), Map{}, true, &ProductKey());
    }

    std::filesystem::path folder = NewTemporaryFolder("save-damage");
    std::filesystem::path data = folder / "data";
};

// Takes each damaged save down two roads: through the inspector's import, which has to refuse it,
// and straight into the store, where the game has to set it aside and start all the same.
TEST_F(SaveDamage, ASaveGameThatDoesNotReadWhollyIsRefusedByImportAndKeptAsideByTheGame) {
    const std::string good =
        ItemXml("HighestFloor", "<string>7</string>") + ItemXml("RunCounter", "<string>4</string>");
    struct Case {
        const char* description;
        std::string items;
    };
    // In the first three cases the sound items come after the damage, in the last one before it. A
    // reader that kept what it had read so far, or skipped the bad item and went on, would be
    // caught by one or the other.
    const Case cases[] = {
        {"a control character as a character reference",
         ItemXml("Note", "<string>bell &#1;</string>") + good},
        {"a raw control character", ItemXml("Note", "<string>bell \x07</string>") + good},
        {"a value stored as another type, as a newer version might", ItemXml("Note", "<int>5</int>") + good},
        {"a key stored twice", good + ItemXml("HighestFloor", "<string>9</string>")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // The three bytes in front are the UTF-8 byte order mark. A hex escape runs on for as long
        // as hex digits follow, so the `<` right after it matters: a letter from a to f there
        // would be taken into the last byte.
        const std::string blob = BlobOfXml("\xEF\xBB\xBF<dictionary>" + testCase.items + "</dictionary>");
        // Read anew for each case, since the case before has replaced the save and the game has
        // run on it.
        const std::string before = StoredBlob();
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the inspector opens the file.
        std::ofstream(folder / "crafted.txt", std::ios::trunc) << blob;
        const Outcome imported = Inspect({"import", (folder / "crafted.txt").string()});
        EXPECT_EQ(imported.status, 1) << imported.errors;
        EXPECT_EQ(StoredBlob(), before) << "import left the store as it was";

        StoreBlob(blob);
        const Outcome listed = Inspect({"keys"});
        EXPECT_EQ(listed.status, 1);
        EXPECT_THAT(listed.errors, HasSubstr("does not decode"));

        // Clears away the copies of earlier cases, so that the count of one below speaks for this
        // launch alone.
        for (const std::string& copy : FilesStartingWith(data, "Secrets.damaged-")) {
            std::filesystem::remove(copy);
        }
        const Outcome launched = Game({"--frames", "10"});
        EXPECT_EQ(launched.status, 0) << launched.errors;
        const std::vector<std::string> copies = FilesStartingWith(data, "Secrets.damaged-");
        // An ASSERT, because the lines below read the first entry and there would be none in an
        // empty list.
        ASSERT_EQ(copies.size(), 1u) << launched.errors;
        EXPECT_EQ(ReadFile(copies[0]), blob) << "the damaged save is kept as it was";
        EXPECT_THAT(launched.errors, HasSubstr("it was kept in " + copies[0]));
        // The crafted save held a `RunCounter` of 4 in every case, so finding the key now would
        // mean that part of the rejected save was taken over.
        EXPECT_FALSE(StoredMap().contains("RunCounter")) << "no item after the damage was read in part";
    }
}

// This save decodes without trouble; what is wrong shows only when it is written again. A value of
// "one", carriage return, "two" would come back with a line feed in the middle, so import has to
// compare and refuse instead of changing the player's data unseen.
TEST_F(SaveDamage, ImportRefusesASaveGameWhoseValuesWouldChangeAtTheNextSave) {
    const std::string before = StoredBlob();
    // A carriage return only comes as a character reference, and is written back as a line feed.
    std::ofstream(folder / "crafted.txt") << BlobOfXml(
        "\xEF\xBB\xBF<dictionary>" + ItemXml("Note", "<string>one&#13;two</string>") + "</dictionary>");
    const Outcome imported = Inspect({"import", (folder / "crafted.txt").string()});
    EXPECT_EQ(imported.status, 1);
    EXPECT_THAT(imported.errors, HasSubstr("could not write again as it is"));
    EXPECT_EQ(StoredBlob(), before);
}

TEST_F(SaveDamage, APurseThatIsNotANumberOrBeyondEveryNameReadsAsDamageNotAsEndlessMoney) {
    // Writes a real currency record and then swaps two numbers in its text, since `BigValue` is
    // not asked to hold the odd ones. 1500 is written as 1.5 and exponent 3, and those values are
    // part of the search text, so records with other numbers are passed over. The lengths 15 and
    // 16 are those of the search texts. If a text is not found, `replace` throws, so a changed
    // format fails loudly.
    const auto purseRecord = [](const std::string& coreValue, const std::string& coreExponent) {
        CurrencyState state;
        state.softCurrency.currentValue = BigValue(1500);
        Bytes bytes;
        XmlUtility::ObjectToXMLStream(state, bytes);
        std::string xml(bytes.begin(), bytes.end());
        xml.replace(xml.find("<coreValue>1.5<"), 15, "<coreValue>" + coreValue + "<");
        xml.replace(xml.find("<coreExponent>3<"), 16, "<coreExponent>" + coreExponent + "<");
        return SerializationExtensions::ToStringBase64(Bytes(xml.begin(), xml.end()));
    };
    struct Case {
        const char* description;
        std::string coreValue;
        std::string coreExponent;
        bool damaged;
    };
    // The first case puts back the same numbers and has to load as 1500. It shows that editing the
    // text is not itself what makes the other records count as damaged.
    const Case cases[] = {
        {"1.5 thousand", "1.5", "3", false},
        {"not a number", "NaN", "3", true},
        {"infinite", "INF", "0", true},
        {"an exponent of 2^63 - 1", "1", "9223372036854775807", true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        for (const std::string& copy : FilesStartingWith(data, "Secrets.damaged-")) {
            std::filesystem::remove(copy);
        }
        Map map = StoredMap();
        // Just this record is replaced. The save around it is encoded properly again, so the game
        // gets through the outer layers and meets the damage inside one record.
        map.insert_or_assign("CurrencyManager", purseRecord(testCase.coreValue, testCase.coreExponent));
        const std::string blob = SerializationExtensions::SerializeToBase64(map, true, &ProductKey());
        StoreBlob(blob);

        const Outcome launched = Game({"--frames", "10"});
        ASSERT_EQ(launched.status, 0) << launched.errors;
        const nlohmann::json purse = ReadDump()["currencies"]["softCurrency"];
        const std::vector<std::string> copies = FilesStartingWith(data, "Secrets.damaged-");
        if (!testCase.damaged) {
            EXPECT_EQ(purse["coreValue"], 1.5);
            EXPECT_EQ(purse["coreExponent"], 3);
            EXPECT_TRUE(copies.empty());
            continue;
        }
        // Zero with exponent zero: the bad number is not clamped or rounded to something near it,
        // the purse starts again.
        EXPECT_EQ(purse["coreValue"], 0) << "a fresh purse";
        EXPECT_EQ(purse["coreExponent"], 0);
        ASSERT_EQ(copies.size(), 1u);
        // The whole save is kept aside, not just the purse, and byte for byte as it was stored.
        EXPECT_EQ(ReadFile(copies[0]), blob);
        EXPECT_THAT(launched.errors, HasSubstr("the record under \"CurrencyManager\""));
    }
}

TEST_F(SaveDamage, APreferencesRowOfAnUnknownKindIsCopiedAsideBeforeTheGameOverwritesIt) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open((data / "preferences.db").c_str(), &database), SQLITE_OK);
    // The value is 2^33, which does not fit into 32 bits, so a copy that passed it through an
    // `int` would show below.
    ASSERT_EQ(
        sqlite3_exec(database,
                     "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES ('LaunchCount', 'long', "
                     "8589934592)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Closed before the game starts, so that the test holds no connection to the database while
    // the game uses it.
    sqlite3_close(database);

    const Outcome launched = Game({"--frames", "10"});
    ASSERT_EQ(launched.status, 0) << launched.errors;
    // With the count left out, this launch is counted as the first.
    EXPECT_EQ(ReadDump()["LaunchCount"], 1) << "the unreadable count was left out";
    const std::vector<std::string> copies = FilesStartingWith(data, "preferences.db.unreadable-");
    ASSERT_EQ(copies.size(), 1u) << launched.errors;
    // Opened read-only, so that looking at the copy cannot change it.
    ASSERT_EQ(sqlite3_open_v2(copies[0].c_str(), &database, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT kind, value FROM preferences WHERE key = 'LaunchCount'",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // SQLite returns a pointer to its own buffer; making a string of it compares the text and not
    // the addresses.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))), "long");
    EXPECT_EQ(sqlite3_column_int64(statement, 1), 8589934592);
    // The statement goes first: `sqlite3_close` refuses to close a connection that still has one
    // open.
    sqlite3_finalize(statement);
    sqlite3_close(database);

    // The first launch has overwritten the odd row by now, so a second one finds nothing to set
    // aside.
    const Outcome again = Game({"--frames", "10"});
    EXPECT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(FilesStartingWith(data, "preferences.db.unreadable-").size(), 1u) << "kept once";
}

TEST_F(SaveDamage, ASecondGameOnTheSameFolderExitsAtOnceAndTheInspectorDoesNotWriteBesideTheGame) {
    const std::filesystem::path script = folder / "input.txt";
    std::ofstream(script) << MarkerLine(0.2, "Running") << "\n";
    // Started without a frame count, so it goes on until the signal below ends it. Waiting for the
    // marker makes sure that it is up and holds the folder before the second game tries.
    GameProcess first({"--headless", "--data-dir", data.string(), "--input-script", script.string()});
    ASSERT_TRUE(first.WaitForErrorOutput(MarkerReached("Running"))) << first.ErrorOutput();

    // The fixture's first run left a dump here; with that removed, a file found later can only
    // come from the second game.
    std::filesystem::remove(Dump());
    const auto started = std::chrono::steady_clock::now();
    const Outcome second = Game({"--frames", "600"});
    EXPECT_EQ(second.status, 1);
    EXPECT_THAT(second.errors,
                HasSubstr("the data folder " + data.string() + " is in use by floorbound, process "));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "it did not play";
    EXPECT_FALSE(std::filesystem::exists(Dump())) << "it did not run";

    // Writing is refused and reading is not. The missing `Runs` key, checked once the first game
    // has ended, shows that the refused write left no trace in the final save either.
    const Outcome set = Inspect({"set", "Runs", "9"});
    EXPECT_EQ(set.status, 1);
    EXPECT_THAT(set.errors, HasSubstr("is in use by floorbound, process "));
    EXPECT_EQ(Inspect({"keys"}).status, 0) << "reading beside the game is fine";

    first.Signal(SIGTERM);
    ASSERT_EQ(first.Wait(), 0) << first.ErrorOutput();
    EXPECT_FALSE(StoredMap().contains("Runs"));
    // Shows that the folder is free again after the first game has ended.
    const Outcome afterwards = Game({"--frames", "5"});
    EXPECT_EQ(afterwards.status, 0) << afterwards.errors;
}

TEST_F(SaveDamage, BrokenStoreKeysStopTheGameAsBrokenContentBeforeAnythingIsSaved) {
    const nlohmann::json keys = nlohmann::json::parse(ReadFile("content/settings/saveGame.json"));
    const std::string appKey = keys.at("AppKey");
    struct Case {
        const char* description;
        std::string appKey;
        std::string saveKey;
        const char* message;
    };
    const Case cases[] = {
        {"empty AppKey", "", keys.at("SaveKey"), "device-specific storage is not supported"},
        {"garbage AppKey", "bm90IGEga2V5", keys.at("SaveKey"), "does not unscramble"},
        {"wrong SaveKey", appKey, "WrongSaveK", "does not unscramble"},
    };
    // Taken once, before the loop: no case may change the save, so all of them are compared with
    // the same text.
    const std::string blob = StoredBlob();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        const std::filesystem::path content = folder / "content";
        // A fresh copy for each case, so that the two keys are all that differs from the shipped
        // content.
        std::filesystem::remove_all(content);
        std::filesystem::copy("content", content, std::filesystem::copy_options::recursive);
        nlohmann::json changed = keys;
        changed["AppKey"] = testCase.appKey;
        changed["SaveKey"] = testCase.saveKey;
        std::ofstream(content / "settings" / "saveGame.json", std::ios::trunc) << changed.dump(2);

        const Outcome launched = Game({"--frames", "10", "--content", content.string()});
        // Status 2 stands for broken content, as against the 1 that a folder in use or a failed
        // save gives.
        EXPECT_EQ(launched.status, 2) << launched.errors;
        EXPECT_THAT(launched.errors,
                    HasSubstr("settings/saveGame.json: AppKey: " + std::string(testCase.message)));
        // Matters most in the last case, where the real AppKey is in the file the game complains
        // about.
        EXPECT_THAT(launched.errors, ::testing::Not(HasSubstr(appKey))) << "the key is not shown";
        EXPECT_EQ(StoredBlob(), blob) << "nothing was saved, encrypted or not";
    }
}

TEST_F(SaveDamage, SavesThatFailOnAFullDiskEndAHeadlessRunWithStatusOneAndShowANotice) {
    // A save game of some 60 KB of text that does not compress: its next commit needs more room in the
    // write-ahead log than a file-size limit of 36 KB leaves. Without the signal ignored, the limit would
    // kill the game instead.
    std::string filler;
    // A fixed start gives the same text in every run. The unsigned arithmetic wraps around by
    // definition, and the letter is taken from the upper bits because the lower ones of such a
    // generator repeat after few steps. The first state shifted by 16 is 0, so the text begins
    // with an A.
    for (std::uint32_t state = 12345; filler.size() < 60000; state = state * 1103515245 + 12345) {
        filler += static_cast<char>('A' + (state >> 16) % 26);
    }
    // Stored without a limit, so the save is already large and complete when the limited run
    // starts.
    ASSERT_EQ(Inspect({"set", "Filler", filler}).status, 0);
    // Starting a game changes the save game, so the quit must write it.
    std::ofstream(folder / "input.txt") << R"({"t": 0.05, "tap": "Canvas/Start Menu"})"
                                        << "\n";
    const std::vector<std::string> launch = {"--frames", "60", "--input-script",
                                             (folder / "input.txt").string()};

    // 36 * 1024 is 36864 bytes for each file the game writes in this run.
    const Outcome limited = Game(launch, 36 * 1024);
    EXPECT_EQ(limited.status, 1) << limited.errors;
    EXPECT_THAT(limited.errors,
                HasSubstr("the game could not be saved: could not save the preferences store"));
    EXPECT_THAT(limited.errors, HasSubstr("failed during this run"));
    EXPECT_EQ(ReadDump()["saveFailedNotice"], true) << "the player is told";
    // The old save has to be readable in full: a commit that failed half way must not leave a
    // mixture.
    EXPECT_EQ(StoredMap().at("Filler"), filler) << "the previous save stays";

    // The same launch without the limit succeeds and shows no notice, which ties the failure above
    // to the limit and shows that it leaves nothing behind.
    const Outcome unlimited = Game(launch);
    EXPECT_EQ(unlimited.status, 0) << unlimited.errors;
    EXPECT_EQ(ReadDump()["saveFailedNotice"], false);
}

TEST_F(SaveDamage, TheInspectorReportsADamagedPreferencesStoreAndChangesNothing) {
    {
        // Opened for reading and writing, the file is not truncated: the text covers the start,
        // where SQLite keeps its header, and the rest stays. The block closes the stream, so the
        // bytes are on file before the snapshot is taken.
        std::fstream file(data / "preferences.db", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(0);
        file << "this is not a database file, it was overwritten";
    }
    const std::map<std::string, std::string> before = FolderContent(data);
    // The export goes to a path outside `data`, so that a file written by mistake would not be
    // confused with a change to the store's folder.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"keys"}, {"dump"}, {"get", "LastAppVersion"}, {"export", (folder / "x").string()}}) {
        const Outcome refused = Inspect(command);
        EXPECT_EQ(refused.status, 1) << command[0];
        EXPECT_THAT(refused.errors, HasSubstr("is damaged")) << command[0];
        EXPECT_EQ(FolderContent(data), before) << command[0] << ": the folder is as it was";
    }
}

} // namespace
} // namespace floorbound
