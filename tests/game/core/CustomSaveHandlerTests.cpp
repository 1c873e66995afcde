/*
 * Checks how the key-value save store turns its map into one blob under the preferences key
 * "Secrets", and how the device storage builds the cipher key behind it. Most store cases start a
 * Launch, change values through Store(), then look at the raw text from Blob() or at the copies
 * left in the scratch folder. Persistence is shown by a second Launch over the same folder, after
 * the first has gone out of scope. The cipher key sits in the static DeviceStorage::encryption, so
 * what a test reads there depends on the load or key generation that ran last.
 */
#include "GameWorld.h"

#include "engine/core/EngineLog.h"
#include "game/core/PlayerState.h"
#include "game/persistence/AESEncryptor.h"
#include "game/persistence/DeviceStorage.h"
#include "game/persistence/SerializationExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;
using Map = CustomSaveHandler::Map;

// The iterator does not descend into subfolders and gives no guaranteed order, so callers check
// the number of copies before they read the first one.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("Secrets.damaged-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Binary mode keeps line endings as stored, so the result can be compared with a blob byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// One launch: a world over the folder with the game started.
struct Launch {
    // AddGame alone does not start the game; the frame does. Tests that must change a setting
    // before the start therefore build a GameWorld themselves and run the frame later.
    explicit Launch(const std::filesystem::path& folder) : world(folder) {
        world.AddGame();
        world.scene.RunFrame(1.0f / 60.0f);
    }
    CustomSaveHandler& Store() { return *world.saveStore; }
    GameWorld world;
};

// Separates the three ways a change can travel: a set stays in memory, Save writes when something
// changed, and deleting a present key writes without a Save.
TEST(CustomSaveHandler, WritesReachThePreferencesStoreOnlyOnSaveAndOnlyWhenChanged) {
    ScratchFolder folder;
    Launch launch(folder.Path());
    CustomSaveHandler& store = launch.Store();
    EXPECT_EQ(launch.world.Blob(), "") << "an empty store is not written";
    store.Save();
    EXPECT_FALSE(launch.world.preferences->HasKey("Secrets"));

    // Deleting an absent key must leave the change flag clear, otherwise the next Save would write
    // a store that holds nothing new.
    store.DeleteKey("Absent");
    EXPECT_FALSE(store.change);
    EXPECT_FALSE(launch.world.preferences->HasKey("Secrets"));

    store.SetInt("A", 5);
    EXPECT_EQ(store.GetInt("A", 0), 5);
    EXPECT_EQ(launch.world.Blob(), "") << "set only changes the map in memory";
    store.Save();
    const std::string saved = launch.world.Blob();
    ASSERT_NE(saved, "");

    // Removing the entry behind the store's back makes a needless write visible: if Save wrote
    // again, the key would reappear.
    launch.world.preferences->DeleteKey("Secrets");
    store.Save();
    EXPECT_FALSE(launch.world.preferences->HasKey("Secrets"))
        << "a second Save without changes writes nothing";

    // The entry is still missing from the preferences here and SetInt writes nothing, so a blob
    // found afterwards must come from DeleteKey.
    store.SetInt("B", 1);
    store.DeleteKey("B");
    EXPECT_NE(launch.world.Blob(), "") << "deleting a present key saves at once";
}

TEST(CustomSaveHandler, TheBlobIsTheEncryptedCompressedMapAndReadsBackAfterARelaunch) {
    ScratchFolder folder;
    {
        Launch launch(folder.Path());
        CustomSaveHandler& store = launch.Store();
        store.SetInt("Runs", 3);
        store.SetFloat("Volume", 0.1f);
        store.SetString("Name", "a<b>&c \"quoted\"\nsecond line");
        // No Save is called in this scope; the quit event has to write the changes.
        launch.world.scene.onApplicationQuit.Invoke();

        const Bytes bytes = SerializationExtensions::FromStringBase64(launch.world.Blob());
        // AES works on blocks of 16 bytes, so the encrypted data is a whole number of them.
        EXPECT_EQ(bytes.size() % 16, 0u);
        // Decodes the blob without the store, using the same compression flag and key. With
        // nullopt as the fallback, a failed decode stays distinct from an empty map.
        const std::optional<Map> map = SerializationExtensions::DeserializeFromByteArray<Map>(
            bytes, std::nullopt, true, &*DeviceStorage::encryption);
        ASSERT_TRUE(map);
        EXPECT_EQ(map->at("Runs"), "3");
        // The float is stored as the short text "0.1", yet it must parse back to exactly 0.1f
        // after the relaunch.
        EXPECT_EQ(map->at("Volume"), "0.1");
    }
    Launch relaunch(folder.Path());
    CustomSaveHandler& store = relaunch.Store();
    EXPECT_EQ(store.GetInt("Runs", 0), 3);
    EXPECT_EQ(store.GetFloat("Volume", 0), 0.1f);
    EXPECT_EQ(store.GetString("Name", ""), "a<b>&c \"quoted\"\nsecond line");
    EXPECT_EQ(store.GetInt("Name", -1), -1) << "text that is not a number reads as the default";
    EXPECT_TRUE(DamagedCopies(folder.Path()).empty());
}

TEST(CustomSaveHandler, WithoutCompressionAndEncryptionTheBlobIsPlainRecordText) {
    ScratchFolder folder;
    GameWorld world(folder.Path());
    world.AddGame();
    // Both flags change before the start-up frame, so loading and saving agree on the plain
    // format.
    world.saveStore->compressed = false;
    world.saveStore->encrypted = false;
    world.scene.RunFrame(1.0f / 60.0f);
    world.saveStore->SetString("Key", "value");
    world.saveStore->Save();
    EXPECT_TRUE(world.Blob().starts_with("77u/"));
    // The fallback is an empty map, which differs from the expected one, so a failed decode cannot
    // pass.
    EXPECT_EQ(SerializationExtensions::DeserializeFromBase64<Map>(world.Blob(), Map{}, false, nullptr),
              (Map{{"Key", "value"}}));
}

TEST(CustomSaveHandler, ABlobThatDoesNotDecodeIsKeptAsideAndTheStoreStartsEmpty) {
    std::string otherKeyBlob;
    {
        // The blob is well formed and differs from a real one just in the key it was encrypted
        // with.
        const CipherKey otherKey = AESEncryptor::GenerateSymmetricKey();
        otherKeyBlob = SerializationExtensions::SerializeToBase64(Map{{"Runs", "4"}}, true, &otherKey);
    }
    std::string truncatedBlob;
    {
        ScratchFolder folder;
        Launch launch(folder.Path());
        launch.Store().SetInt("Runs", 4);
        launch.Store().Save();
        // 64 characters are 16 Base64 groups of four, or 48 bytes, which is three whole AES
        // blocks. The cut text therefore still passes as Base64 with a valid block length, and the
        // damage has to be noticed later.
        truncatedBlob = launch.world.Blob().substr(0, 64);
    }
    struct Case {
        const char* description;
        std::string blob;
    };
    const Case cases[] = {
        {"not Base64", "this is not a save"},
        {"random bytes", SerializationExtensions::ToStringBase64(AESEncryptor::GenerateSymmetricKey().key)},
        {"cut short", truncatedBlob},
        {"another key", otherKeyBlob},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        ScratchFolder folder;
        {
            // Plants the blob through a world without a game, so no save store touches it. The
            // scope closes that world before the launch opens the same folder.
            GameWorld world(folder.Path());
            world.preferences->SetString("Secrets", testCase.blob);
            ASSERT_TRUE(world.preferences->Save());
        }
        // The capture must exist before the launch, because the damaged blob is found and logged
        // during start-up.
        ScopedLogCapture log;
        Launch launch(folder.Path());
        CustomSaveHandler& store = launch.Store();
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_FALSE(store.HasKey("Runs"));

        const std::vector<std::filesystem::path> copies = DamagedCopies(folder.Path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadText(copies[0]), testCase.blob);
        EXPECT_TRUE(log.Contains("does not decode; it was kept in " + copies[0].string()));
        EXPECT_FALSE(log.Contains(testCase.blob)) << "the blob itself is not logged";

        // A change is needed here, since a save without one writes nothing and the damaged blob
        // would stay in place.
        store.SetInt("Runs", 1);
        launch.world.scene.onApplicationQuit.Invoke();
        EXPECT_NE(launch.world.Blob(), testCase.blob) << "the next save overwrites the damaged blob";
        EXPECT_EQ(ReadText(copies[0]), testCase.blob) << "the copy stays";
    }
}

TEST(CustomSaveHandler, AValueWithAControlCharacterIsRefusedSoTheEntriesAfterItSurvive) {
    ScratchFolder folder;
    {
        Launch launch(folder.Path());
        CustomSaveHandler& store = launch.Store();
        store.SetString("First", "1");
        ScopedLogCapture log;
        // The refused entries sit between two good ones, so the relaunch shows that neither the
        // entry before them nor the one after is lost.
        store.SetString("Bad", "bell \x07");
        store.SetString("Name\x01", "x");
        store.SetString("Last", "2");
        EXPECT_FALSE(store.HasKey("Bad"));
        EXPECT_FALSE(store.HasKey("Name\x01"));
        // The failures are there before any save runs: the set call itself refuses the value and
        // reports it.
        const std::vector<std::string> failures = store.TakeSaveFailures();
        ASSERT_EQ(failures.size(), 2u) << "each refused value is a failed save";
        EXPECT_THAT(failures[0], ::testing::HasSubstr("the value for Bad"));
        EXPECT_THAT(failures[1], ::testing::HasSubstr("a key"))
            << "a key with a control character is not shown";
        launch.world.scene.onApplicationQuit.Invoke();
    }
    Launch relaunch(folder.Path());
    EXPECT_EQ(relaunch.Store().GetString("First", ""), "1");
    EXPECT_EQ(relaunch.Store().GetString("Last", ""), "2");
}

TEST(CustomSaveHandler, ARecordThatDoesNotDecodeKeepsTheSaveGameAsideBeforeAFreshOneReplacesIt) {
    ScratchFolder folder;
    {
        Launch launch(folder.Path());
        // The map as a whole stays valid and just this entry is no PlayerState record, so the
        // fault appears when the object is read, not when the blob is decoded.
        launch.Store().SetString("Player", "not a record");
        launch.Store().SetInt("Runs", 2);
        launch.world.scene.onApplicationQuit.Invoke();
    }
    Launch relaunch(folder.Path());
    // Taken before the failing read, as the reference for what the copy must contain.
    const std::string stored = relaunch.world.Blob();
    ScopedLogCapture log;
    EXPECT_FALSE(relaunch.Store().GetObject<PlayerState>("Player"));
    const std::vector<std::filesystem::path> copies = DamagedCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadText(copies[0]), stored);
    EXPECT_TRUE(log.Contains("the record under \"Player\" in the stored save game does not decode"));
    // Reading the bad record again must not add another copy of the same blob.
    EXPECT_FALSE(relaunch.Store().GetObject<PlayerState>("Player"));
    EXPECT_EQ(DamagedCopies(folder.Path()).size(), 1u) << "the same blob is kept once";
    EXPECT_EQ(relaunch.Store().GetInt("Runs", 0), 2) << "the other keys read on";
}

TEST(CustomSaveHandler, WithoutAUsableKeyNothingIsEverWrittenAndEverySaveFails) {
    struct Case {
        const char* description;
        std::string appKey;
    };
    // The last key keeps 40 characters, ten whole Base64 groups, and adds one more group. It still
    // decodes as Base64, so it has to be refused for its content or length.
    const Case cases[] = {
        {"no AppKey", ""},
        {"an AppKey that is not Base64", "not a key"},
        {"an AppKey for another SaveKey", testing::TestKeys().AppKey.substr(0, 40) + "AAAA"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        ScratchFolder folder;
        GameWorld world(folder.Path());
        world.preferences->SetString("Secrets", "the old save");
        ASSERT_TRUE(world.preferences->Save());
        GameController& controller = world.AddGame();
        // The key is replaced after AddGame but before the first frame, in time for the start-up
        // to read it.
        world.keys.AppKey = testCase.appKey;
        std::vector<std::string> reported;
        // Listening begins before the start-up frame, so the single report expected below covers
        // both the start and SaveData.
        controller.onSaveFailed.AddListener(
            [&reported](const std::string& message) { reported.push_back(message); });
        ScopedLogCapture log;
        world.scene.RunFrame(1.0f / 60.0f);
        world.saveStore->SetInt("Runs", 3);
        controller.SaveData();
        EXPECT_EQ(world.Blob(), "the old save") << "never overwritten, never written in the clear";
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_THAT(reported[0], ::testing::HasSubstr("AppKey"));
        EXPECT_TRUE(log.Contains("the game could not be saved: "));
    }
}

TEST(CustomSaveHandler, DeleteAllEmptiesTheStoreAndSavesAtOnce) {
    ScratchFolder folder;
    Launch launch(folder.Path());
    CustomSaveHandler& store = launch.Store();
    store.SetInt("A", 1);
    // Puts a filled blob in the preferences first, so that DeleteAll has something to overwrite.
    store.Save();
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    // The fallback map is deliberately not empty: a decode that failed would return it and not
    // pass as the emptied store.
    EXPECT_EQ(SerializationExtensions::DeserializeFromBase64<Map>(launch.world.Blob(), Map{{"x", "y"}}, true,
                                                                  &*DeviceStorage::encryption),
              Map{});
}

TEST(DeviceStorage, AGeneratedAppKeyUnscramblesToTheSameCipherKey) {
    const std::string saveKey = "QwErTyUiOp";
    const std::string appKey = SerializationExtensions::ToStringBase64(DeviceStorage::GenerateKey(saveKey));
    // GenerateKey also leaves the new cipher key in the static, and this copy keeps it for the
    // comparison after the reset.
    const CipherKey generated = *DeviceStorage::encryption;
    EXPECT_EQ(appKey.size(), 92u);
    // Without the reset, a LoadData that set nothing would still find the generated key in place.
    DeviceStorage::encryption.reset();
    ASSERT_TRUE(DeviceStorage::LoadData(appKey, saveKey));
    EXPECT_EQ(*DeviceStorage::encryption, generated);
    EXPECT_EQ(DeviceStorage::encryption->key.size(), 32u);

    // A key is loaded when the loop begins, so the first round shows that a failed load clears it
    // and does not leave the old one in use.
    for (const char* bad : {"", "not Base64", "AAAA"}) {
        EXPECT_FALSE(DeviceStorage::LoadData(bad, saveKey)) << bad;
        EXPECT_FALSE(DeviceStorage::encryption) << bad;
    }
    // The wrong SaveKey has ten characters like the right one, so its length alone cannot give it
    // away.
    EXPECT_FALSE(DeviceStorage::LoadData(appKey, "WrongKeyXy"));
}

TEST(DeviceStorage, ScramblingTreatsCharactersOutsideAsciiAsQuestionMarks) {
    // Over zeroed bytes the scramble text shows up directly. Its seven UTF-8 bytes count as four
    // characters, one for each byte of the buffer.
    Bytes scrambled{0, 0, 0, 0};
    DeviceStorage::Reset(scrambled, "a\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(scrambled, (Bytes{'a', '?', '?', '?'})) << "e-acute is one character, the emoji two";
    Bytes unchanged{1, 2};
    DeviceStorage::Reset(unchanged, "");
    EXPECT_EQ(unchanged, (Bytes{1, 2}));
}

TEST(DeviceStorage, TheProductsCommittedAppKeyLoads) {
    std::ifstream file("content/settings/saveGame.json");
    // Stops here when the relative path does not resolve, because parsing an unopened stream would
    // throw.
    ASSERT_TRUE(file) << "run from the source folder";
    const nlohmann::json settings = nlohmann::json::parse(file);
    const std::string saveKey = settings.at("SaveKey");
    EXPECT_THAT(saveKey, ::testing::MatchesRegex("[A-Za-z]{10}"));
    ASSERT_TRUE(DeviceStorage::LoadData(settings.at("AppKey").get<std::string>(), saveKey));
    EXPECT_EQ(DeviceStorage::encryption->key.size(), 32u);
}

TEST(DeviceStorage, ThePerDeviceVariantKeepsItsKeyAcrossLoads) {
    const std::unique_ptr<PreferencesStore> preferences = PreferencesStore::OpenInMemory();
    const std::string device = "0123456789abcdef0123456789abcdef";
    // The result tells whether a stored key was found, not whether a key is available: this load
    // returns false and still sets one.
    EXPECT_FALSE(DeviceStorage::LoadData("DeviceKey", *preferences, device)) << "the first load makes a key";
    const CipherKey made = *DeviceStorage::encryption;
    EXPECT_TRUE(DeviceStorage::LoadData("DeviceKey", *preferences, device));
    EXPECT_EQ(*DeviceStorage::encryption, made);

    // Unsuitable device identifiers are replaced by 32 generated upper-case hex digits, while the
    // usable one at the end comes back unchanged.
    for (const char* placeholder : {"abc", "n/a", "cd9e459ea708a948d5c2f5a6ca8838cf"}) {
        const std::string generated = DeviceStorage::GetUniqueID(placeholder);
        EXPECT_THAT(generated, ::testing::MatchesRegex("[0-9A-F]{32}")) << placeholder;
        // Two hex digits make one byte, so the step is two. The highest draw, 254, prints as FE.
        for (std::size_t pair = 0; pair < generated.size(); pair += 2) {
            EXPECT_NE(generated.substr(pair, 2), "FF") << "draws are 0 to 254";
        }
    }
    EXPECT_EQ(DeviceStorage::GetUniqueID(device), device);
}

} // namespace
} // namespace floorbound
