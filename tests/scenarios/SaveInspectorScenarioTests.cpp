/*
 * Runs the floorbound-save command line tool as a child process, mostly on data folders the real
 * game has written, and checks its exit codes, its output and what it leaves in the preferences
 * store. RunInspector starts the tool with redirected streams and returns an Outcome.
 * InspectedGame first lets the game write a store; its tests then work on that store through
 * Inspect or StoreBlob and read it back through StoredBlob. Expected values come from the game's
 * state dump or from the serialization code used directly.
 */
#include "GameProcess.h"

#include "engine/services/PreferencesStore.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace floorbound {
namespace {

using testing::GameProcess;
using ::testing::HasSubstr;
using testing::NewTemporaryFolder;
using testing::ReadFile;
using Map = SerializableDictionary<std::string, std::string>;

// How one run of the tool ended: its exit code, or 128 plus the signal number if a signal killed
// it, with all it wrote to each stream.
struct Outcome {
    int status = -1;
    std::string output;
    std::string errors;
};

// Runs floorbound-save (built next to the game) with `arguments` and `input` on its standard input.
Outcome RunInspector(const std::vector<std::string>& arguments, const std::string& input = "") {
    const std::filesystem::path folder = NewTemporaryFolder("inspector");
    // The stream closes at the end of this statement, so the whole input is on disk before the
    // child opens it.
    std::ofstream(folder / "in") << input;
    const std::string executable = (GameProcess::Executable().parent_path() / "floorbound-save").string();
    const pid_t child = fork();
    if (child == 0) {
        // Files stand in for the three streams instead of pipes: the parent can simply wait and
        // read afterwards, with no full pipe to block the child.
        dup2(open((folder / "in").c_str(), O_RDONLY), STDIN_FILENO);
        dup2(open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        dup2(open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        // The first entry is the program's own path, as is usual for argv. The casts only satisfy
        // execv's signature; the strings stay alive until the new program replaces this one.
        std::vector<char*> argv{const_cast<char*>(executable.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the list by this null pointer.
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        // Reached only if execv fails. _exit leaves without running the test process's exit
        // handlers or flushing its copied buffers a second time; 127 matches none of the codes the
        // tests expect.
        _exit(127);
    }
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    // A normal exit with 2 gives 2; death by SIGKILL, signal 9, gives 128 + 9 = 137. The output
    // files are read here, before the folder goes.
    Outcome outcome{WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus),
                    ReadFile(folder / "out"), ReadFile(folder / "err")};
    std::filesystem::remove_all(folder);
    return outcome;
}

// The product's key, as the game's content holds it.
const CipherKey& ProductKey() {
    const nlohmann::json keys = nlohmann::json::parse(ReadFile("content/settings/saveGame.json"));
    EXPECT_TRUE(
        DeviceStorage::LoadData(keys.at("AppKey").get<std::string>(), keys.at("SaveKey").get<std::string>()));
    // The reference leads into DeviceStorage's shared state, not to a local, so callers can pass
    // its address on to the serializer.
    return *DeviceStorage::encryption;
}

// A data folder the real game wrote in 30 headless frames.
struct InspectedGame : ::testing::Test {
    InspectedGame() {
        GameProcess game(
            {"--headless", "--frames", "30", "--data-dir", data.string(), "--dump-state", Dump()});
        // A constructor cannot use the ASSERT macros, since they return a value-less result from
        // the enclosing function, so a failed launch is recorded and the test goes on.
        EXPECT_EQ(game.Wait(), 0) << game.ErrorOutput();
    }
    ~InspectedGame() override { std::filesystem::remove_all(folder); }

    std::string Dump() const { return (folder / "dump.json").string(); }
    nlohmann::json ReadDump() const { return nlohmann::json::parse(ReadFile(folder / "dump.json")); }
    Outcome Inspect(std::vector<std::string> arguments, const std::string& input = "") const {
        // The folder option goes in front of the command, so each test names only the command and
        // its own arguments.
        arguments.insert(arguments.begin(), {"--data-dir", data.string()});
        return RunInspector(arguments, input);
    }
    // The blob as the preferences store holds it on disk.
    std::string StoredBlob() const {
        // Opened anew on each call, so it reads what the tool's process last wrote.
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(data / "preferences.db");
        EXPECT_TRUE(opened.store) << opened.error;
        return opened.store ? opened.store->GetString("Secrets", "") : std::string();
    }
    void StoreBlob(const std::string& blob) const {
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(data / "preferences.db");
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetString("Secrets", blob);
        // Save puts the changed value on disk, where the separate tool process can find it.
        ASSERT_TRUE(opened.store->Save());
    }
    std::string Lines(const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }

    // Members are initialized in the order they are declared, so folder must stay above data,
    // which is built from it. Both are ready before the constructor body starts the game.
    std::filesystem::path folder = NewTemporaryFolder("inspected");
    std::filesystem::path data = folder / "data";
};

TEST_F(InspectedGame, ReadsTheSaveGameTheGameWrote) {
    const nlohmann::json dump = ReadDump();
    const std::vector<std::string> keys = dump["saveKeys"];
    ASSERT_THAT(keys, ::testing::Contains("LastAppVersion"));
    const Outcome listed = Inspect({"keys"});
    ASSERT_EQ(listed.status, 0) << listed.errors;
    // Comparing the whole text checks the order of the keys as well as their names.
    EXPECT_EQ(listed.output, Lines(keys));

    const std::string version = dump["LastAppVersion"];
    const Outcome got = Inspect({"get", "LastAppVersion"});
    EXPECT_EQ(got.status, 0) << got.errors;
    EXPECT_EQ(got.output, version + "\n");

    const Outcome dumped = Inspect({"dump"});
    ASSERT_EQ(dumped.status, 0) << dumped.errors;
    std::vector<std::string> dumpedKeys;
    std::istringstream lines(dumped.output);
    for (std::string line; std::getline(lines, line);) {
        // Cuts each line at the first separator: "Runs = 3" gives "Runs". This relies on dump
        // writing one line for each entry.
        dumpedKeys.push_back(line.substr(0, line.find(" = ")));
    }
    EXPECT_EQ(dumpedKeys, keys) << dumped.output;
    EXPECT_THAT(dumped.output, HasSubstr("LastAppVersion = " + version + "\n"));

    const auto map =
        SerializationExtensions::DeserializeFromBase64<Map>(StoredBlob(), std::nullopt, true, &ProductKey());
    ASSERT_TRUE(map);
    Bytes xml;
    XmlUtility::ObjectToXMLStream(*map, xml);
    const Outcome asXml = Inspect({"dump", "--xml"});
    EXPECT_EQ(asXml.status, 0) << asXml.errors;
    // The serializer's XML starts with a UTF-8 byte order mark that the tool leaves out, and the
    // tool adds a final newline; each side gets the piece it lacks.
    EXPECT_EQ("\xEF\xBB\xBF" + asXml.output, std::string(xml.begin(), xml.end()) + "\n");

    EXPECT_EQ(Inspect({"get", "Absent"}).status, 1);
}

TEST_F(InspectedGame, WhatItSetsIsWhatTheGameReadsAtItsNextStart) {
    EXPECT_EQ(Inspect({"set", "FirstTimeAppVersion", "0.0.9"}).status, 0);
    // The "--" ends the options, so a value that itself starts with dashes is taken as text.
    EXPECT_EQ(Inspect({"set", "--", "Note", "--two lines\nof text"}).status, 0);
    EXPECT_EQ(Inspect({"get", "Note"}).output, "--two lines\nof text\n");
    // Unlike get, which prints the line break as it is, dump writes it as a backslash and an n,
    // which keeps the entry on one line.
    EXPECT_THAT(Inspect({"dump"}).output, HasSubstr("Note = --two lines\\nof text\n"));
    EXPECT_EQ(Inspect({"delete", "Note"}).status, 0);
    EXPECT_EQ(Inspect({"delete", "Note"}).status, 1) << "no such key";
    // The bell character has no place in XML 1.0, even escaped.
    const Outcome refused = Inspect({"set", "Bell", std::string("ring \x07")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.errors, HasSubstr("nothing was written"));

    // The game opens the same data folder again, so the checks below show what the game reads, not
    // just what the tool reports.
    GameProcess game({"--headless", "--frames", "5", "--data-dir", data.string(), "--dump-state", Dump()});
    ASSERT_EQ(game.Wait(), 0) << game.ErrorOutput();
    const nlohmann::json dump = ReadDump();
    EXPECT_EQ(dump["FirstTimeAppVersion"], "0.0.9");
    EXPECT_THAT(dump["saveKeys"].get<std::vector<std::string>>(),
                ::testing::Not(::testing::Contains("Note")));
    EXPECT_THAT(dump["saveKeys"].get<std::vector<std::string>>(),
                ::testing::Not(::testing::Contains("Bell")));
}

TEST_F(InspectedGame, ImportTakesOnlyASaveGameThatDecodesWithTheProductsKey) {
    const std::filesystem::path exported = folder / "exported.txt";
    ASSERT_EQ(Inspect({"export", exported.string()}).status, 0);
    const std::string original = StoredBlob();
    EXPECT_EQ(ReadFile(exported), original);

    Map map =
        *SerializationExtensions::DeserializeFromBase64<Map>(original, std::nullopt, true, &ProductKey());
    // The extra entry lets the get after the good import show that the imported map is the one in
    // use.
    map.insert_or_assign("Runs", "3");
    const CipherKey otherKey = AESEncryptor::GenerateSymmetricKey();
    struct BadFile {
        const char* description;
        std::string text;
    };
    // The two middle files hold the very map that is accepted later under the product's key, so
    // only their encryption can be the cause of the refusal.
    const BadFile badFiles[] = {
        {"not Base64", "this is not a save game"},
        {"another product's key", SerializationExtensions::SerializeToBase64(map, true, &otherKey)},
        {"not encrypted", SerializationExtensions::SerializeToBase64(map, true, nullptr)},
        {"empty", ""},
    };
    for (const BadFile& bad : badFiles) {
        std::ofstream(folder / "bad.txt", std::ios::trunc) << bad.text;
        const Outcome refused = Inspect({"import", (folder / "bad.txt").string()});
        EXPECT_EQ(refused.status, 1) << bad.description;
        EXPECT_THAT(refused.errors, HasSubstr("does not hold a save game that decodes")) << bad.description;
        EXPECT_EQ(StoredBlob(), original) << bad.description << ": the store is untouched";
    }
    EXPECT_EQ(Inspect({"import", (folder / "missing.txt").string()}).status, 1);

    const std::string good = SerializationExtensions::SerializeToBase64(map, true, &ProductKey());
    // The newline after the blob must not reach the store: the next check compares with the blob
    // alone.
    std::ofstream(folder / "good.txt") << good << "\n";
    ASSERT_EQ(Inspect({"import", (folder / "good.txt").string()}).status, 0);
    EXPECT_EQ(StoredBlob(), good);
    EXPECT_EQ(Inspect({"get", "Runs"}).output, "3\n");
    ASSERT_EQ(Inspect({"import", exported.string()}).status, 0);
    EXPECT_EQ(StoredBlob(), original);
}

TEST_F(InspectedGame, ASaveGameThatDoesNotDecodeIsReportedAndOnlyExportOrImportTouchIt) {
    const std::string good = StoredBlob();
    // Replaces the last eight characters with others from the Base64 alphabet. The length stays
    // the same, so the damage lies in the content and not in the form of the text.
    const std::string damaged = good.substr(0, good.size() - 8) + "AAAAAAAA";
    StoreBlob(damaged);
    for (const std::vector<std::string>& command :
         std::vector<std::vector<std::string>>{{"keys"},
                                               {"dump"},
                                               {"get", "LastAppVersion"},
                                               {"set", "Runs", "1"},
                                               {"delete", "LastAppVersion"}}) {
        const Outcome refused = Inspect(command);
        EXPECT_EQ(refused.status, 1) << command[0];
        EXPECT_THAT(refused.errors, HasSubstr("does not decode with the product's key")) << command[0];
    }
    // The set and delete in the list must leave even a damaged blob as it was, so that it can
    // still be exported.
    EXPECT_EQ(StoredBlob(), damaged);
    const std::filesystem::path kept = folder / "kept.txt";
    EXPECT_EQ(Inspect({"export", kept.string()}).status, 0);
    EXPECT_EQ(ReadFile(kept), damaged);
}

TEST_F(InspectedGame, DecodeRecordWritesTheXmlOfAStoredRecord) {
    // The "<" in the key has to come out escaped in the XML.
    Map record{{"a<b", "1"}};
    Bytes xml;
    XmlUtility::ObjectToXMLStream(record, xml);
    // Calls RunInspector directly because the record comes from standard input and no data folder
    // is involved.
    const Outcome decoded = RunInspector(
        {"decode-record"}, SerializationExtensions::SerializeToBase64(record, false, nullptr) + "\n");
    EXPECT_EQ(decoded.status, 0) << decoded.errors;
    EXPECT_EQ("\xEF\xBB\xBF" + decoded.output, std::string(xml.begin(), xml.end()) + "\n");
    // Besides plain text and empty input, the same map is refused when serialized with the flag
    // that save games use.
    for (const std::string& input :
         {std::string("not a record"), SerializationExtensions::SerializeToBase64(record, true, nullptr),
          std::string()}) {
        EXPECT_EQ(RunInspector({"decode-record"}, input).status, 1) << input;
    }
}

TEST(SaveInspector, BadUsageExitsWithTwoAndAMissingStoreWithOne) {
    // In order: no command, an unknown one, a missing key, a missing value, an extra argument, an
    // option ahead of its command, an unknown option and an option without its value.
    const std::vector<std::string> badUsages[] = {
        {},
        {"frob"},
        {"get"},
        {"set", "Runs"},
        {"keys", "extra"},
        {"--xml", "keys"},
        {"--bogus", "keys"},
        {"--data-dir"},
    };
    for (const std::vector<std::string>& arguments : badUsages) {
        const Outcome outcome = RunInspector(arguments);
        EXPECT_EQ(outcome.status, 2) << ::testing::PrintToString(arguments);
        EXPECT_THAT(outcome.errors, HasSubstr("floorbound-save: ")) << ::testing::PrintToString(arguments);
    }
    const Outcome help = RunInspector({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.output, HasSubstr("usage: floorbound-save"));

    const std::filesystem::path empty = NewTemporaryFolder("no-store");
    const Outcome missing = RunInspector({"--data-dir", empty.string(), "keys"});
    // The command line is well formed here, so the code is 1 and not the 2 of bad usage.
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.errors, HasSubstr("no preferences store"));
    EXPECT_TRUE(std::filesystem::is_empty(empty)) << "nothing is created in a folder without a store";
    std::filesystem::remove_all(empty);
}

} // namespace
} // namespace floorbound
