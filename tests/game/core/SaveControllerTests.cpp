/*
 * Runs the same rules against the preferences store and the save game store, through the
 * ISaveController interface they share. Each test is a parameterised case: the fixture builds a
 * world, starts the game and picks the store named by the parameter. Between them the tests cover
 * counters, flags, timestamps, records and deletion, with most attention to what a read gives for
 * absent or damaged values.
 */
#include "GameWorld.h"

#include "engine/core/EngineLog.h"
#include "game/core/PlayerState.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;

// Both stores behave alike in everything the store interface promises.
struct StoreKind {
    const char* name;
    // A function and not a pointer, because the stores exist only once a world has been built for
    // the test.
    std::function<ISaveController&(GameWorld&)> store;
};

const StoreKind storeKinds[] = {
    {"preferences", [](GameWorld& world) -> ISaveController& { return *world.preferencesStore; }},
    {"save game", [](GameWorld& world) -> ISaveController& { return *world.saveStore; }},
};

struct StoreRule : ::testing::TestWithParam<StoreKind> {
    ScratchFolder folder;
    GameWorld world{folder.Path()};
    ISaveController* store = nullptr;

    void SetUp() override {
        // AddGame creates both stores and the frame initialises them, so the store can only be
        // picked afterwards.
        world.AddGame();
        world.scene.RunFrame(1.0f / 60.0f);
        store = &GetParam().store(world);
    }
};

TEST_P(StoreRule, IncrementCounterStartsFromTheDefaultAndStoresEachStep) {
    EXPECT_EQ(store->IncrementCounter("Count", 0), 1);
    EXPECT_EQ(store->IncrementCounter("Count", 0), 2);
    EXPECT_EQ(store->GetInt("Count", 0), 2);
    // The default is the value counted from, so an absent key with default 10 gives 11.
    EXPECT_EQ(store->IncrementCounter("Other", 10), 11);
}

TEST_P(StoreRule, GetBoolAnswersOnlyZeroAndOneAndTheDefaultOtherwise) {
    struct Case {
        std::optional<int> stored;
        bool defaultValue;
        bool expected;
    };
    // A stored 2 gives the default in both directions, and -1 does the same, so other numbers are
    // not read as true.
    const Case cases[] = {
        {std::nullopt, true, true}, {std::nullopt, false, false}, {2, true, true},
        {2, false, false},          {-1, false, false},           {0, true, false},
        {1, false, true},
    };
    for (const Case& testCase : cases) {
        // Clears the value of the previous case, so that an empty optional really tests an absent
        // key.
        store->DeleteKey("Flag");
        if (testCase.stored) {
            store->SetInt("Flag", *testCase.stored);
        }
        EXPECT_EQ(store->GetBool("Flag", testCase.defaultValue), testCase.expected)
            << "stored " << testCase.stored.value_or(-99) << ", default " << testCase.defaultValue;
    }
    store->SetBool("Flag", true);
    // The default of -1 shows that the flag was stored as the integer 1.
    EXPECT_EQ(store->GetInt("Flag", -1), 1);
}

TEST_P(StoreRule, TimestampsReadBackWithTheirKindAndDamageGivesTheDefault) {
    const DateTime fallback(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(store->ReadTimestamp("Seen", fallback), fallback);
    const DateTime times[] = {
        DateTime::FromTicks(DateTime(2024, 3, 7, 12, 30, 5).Ticks() + 1234567, DateTimeKind::Utc),
        DateTime(2024, 7, 1, 23, 59, 59, DateTimeKind::Local),
        DateTime(1999, 12, 31, 0, 0, 1, DateTimeKind::Unspecified),
    };
    for (const DateTime& time : times) {
        store->WriteTimestamp("Seen", time);
        const DateTime read = store->ReadTimestamp("Seen", fallback);
        EXPECT_EQ(read.Ticks(), time.Ticks());
        // Compared on its own, so the check does not depend on whether equality of times considers
        // the kind.
        EXPECT_EQ(read.Kind(), time.Kind());
    }
    ScopedLogCapture log;
    for (const char* damaged : {"0", "", "yesterday", "12:00"}) {
        store->SetString("Seen", damaged);
        EXPECT_EQ(store->ReadTimestamp("Seen", fallback), fallback) << damaged;
    }
}

TEST_P(StoreRule, RecordsAreKeptAsPlainRecordTextAndBadTextReadsAsNone) {
    store->SetObject("Player", PlayerState{12});
    EXPECT_TRUE(store->GetString("Player", "").starts_with("77u/"))
        << "plain record text starts with the BOM";
    ASSERT_TRUE(store->GetObject<PlayerState>("Player"));
    EXPECT_EQ(store->GetObject<PlayerState>("Player")->exampleData, 12);

    for (const char* text : {"not Base64!", "AAAA", "77u/PFdyb25nIC8+"}) {
        store->SetString("Player", text);
        EXPECT_FALSE(store->GetObject<PlayerState>("Player")) << text;
        // The two forms of reading differ on bad text: one returns an empty optional, the other
        // fills in the given default.
        PlayerState withDefault;
        store->GetObject("Player", withDefault, PlayerState{3});
        EXPECT_EQ(withDefault.exampleData, 3) << text;
    }
    // Starts with a value, so the check shows that the call emptied it and did not merely leave it
    // alone.
    std::optional<PlayerState> absent = PlayerState{};
    store->GetObject("Missing", absent);
    EXPECT_FALSE(absent);
}

// Shaped like a record whose text cannot be written: a control character cannot be carried by XML.
struct UnwritableRecord {
    static constexpr std::string_view RecordName = "UnwritableRecord";
    std::string text = "bell \x07";
    template <class Visitor> void Fields(Visitor& visit) { visit("text", text); }
};

// A failed write must not cost the player the old record, so the text is compared as a whole
// before and after.
TEST_P(StoreRule, ARecordThatDoesNotEncodeLeavesTheStoredRecordInPlace) {
    store->SetObject("Player", PlayerState{8});
    const std::string before = store->GetString("Player", "");
    ScopedLogCapture log;
    store->SetObject("Player", UnwritableRecord{});
    EXPECT_EQ(store->GetString("Player", ""), before);
    EXPECT_TRUE(log.Contains("Could not save Object to Player \nException: "));
}

TEST_P(StoreRule, DeletingAnAbsentKeyChangesNothing) {
    store->SetInt("Kept", 1);
    store->DeleteKey("Absent");
    EXPECT_FALSE(store->HasKey("Absent"));
    EXPECT_EQ(store->GetInt("Kept", 0), 1);
    store->DeleteKey("Kept");
    EXPECT_FALSE(store->HasKey("Kept"));
    EXPECT_EQ(store->GetString("Kept", "gone"), "gone");
}

std::string StoreName(const ::testing::TestParamInfo<StoreKind>& kind) {
    // Test names may hold only letters, digits and underscores, so "save game" cannot be used as
    // it is. Any name not starting with p becomes SaveGame; a third kind would need its own
    // branch, as names must be unique.
    return kind.param.name[0] == 'p' ? "Preferences" : "SaveGame";
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreRule, ::testing::ValuesIn(storeKinds), StoreName);

} // namespace
} // namespace floorbound
