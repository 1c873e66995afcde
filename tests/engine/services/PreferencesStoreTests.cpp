/*
 * Runs one table of scripted cases against PreferencesStore, both in memory and on disk. A case is
 * a list of steps, each a function applied to the store, and the entries that must be readable
 * afterwards. The disk test checks those entries twice: right after the steps, and again once the
 * store has been saved, closed and reopened. Two further tests cover what the table cannot
 * express: changes lost without a save, and an open that fails.
 */
#include "engine/services/PreferencesStore.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using namespace std::string_literals;

using Step = std::function<void(PreferencesStore&)>;

// What a key must read as: a value of one type, or absent.
struct ExpectedEntry {
    std::string key;
    // The alternative held matters as much as the value: ExpectEntries uses it to decide which
    // getter should find something.
    std::optional<PreferencesStore::Value> value;
};

// None of the three defaults is a value used in the table, so a getter that falls back cannot be
// mistaken for one that found its key.
constexpr std::int32_t otherInt = -7;
constexpr float otherFloat = -7.5f;
const std::string otherString = "the default";

// Plain equality would be wrong in two places here: it calls NaN different from itself, and it
// calls 0.0 and -0.0 the same. This treats any two NaNs as equal and compares the sign bit of the
// rest.
bool SameFloat(float left, float right) {
    return (std::isnan(left) && std::isnan(right)) ||
           (left == right && std::signbit(left) == std::signbit(right));
}

// Checks every getter: the stored type gives the value, the two other types and an absent key the default.
void ExpectEntries(const PreferencesStore& store, const std::vector<ExpectedEntry>& expected) {
    for (const ExpectedEntry& entry : expected) {
        SCOPED_TRACE("key \"" + entry.key + "\"");
        EXPECT_EQ(store.HasKey(entry.key), entry.value.has_value());
        // At most one of the three pointers is set. For {"int", 42} GetInt must give 42, GetFloat
        // -7.5 and GetString "the default"; for an absent entry all three are null and each getter
        // must give its default.
        const auto* number = entry.value ? std::get_if<std::int32_t>(&*entry.value) : nullptr;
        const auto* real = entry.value ? std::get_if<float>(&*entry.value) : nullptr;
        const auto* text = entry.value ? std::get_if<std::string>(&*entry.value) : nullptr;
        EXPECT_EQ(store.GetInt(entry.key, otherInt), number != nullptr ? *number : otherInt);
        const float readFloat = store.GetFloat(entry.key, otherFloat);
        EXPECT_TRUE(SameFloat(readFloat, real != nullptr ? *real : otherFloat)) << readFloat;
        EXPECT_EQ(store.GetString(entry.key, otherString), text != nullptr ? *text : otherString);
    }
}

// The steps run in order and expected describes the state after the last one, not after each.
struct StoreCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<ExpectedEntry> expected;
};

// The step owns copies of its arguments, since it lives on in the static table long after this
// call returns. The other builders that take arguments do the same.
Step SetInt(std::string key, std::int32_t value) {
    return [=](PreferencesStore& store) { store.SetInt(key, value); };
}
Step SetFloat(std::string key, float value) {
    return [=](PreferencesStore& store) { store.SetFloat(key, value); };
}
Step SetString(std::string key, std::string value) {
    return [=](PreferencesStore& store) { store.SetString(key, value); };
}
Step DeleteKey(std::string key) {
    return [=](PreferencesStore& store) { store.DeleteKey(key); };
}
Step DeleteAll() {
    return [](PreferencesStore& store) { store.DeleteAll(); };
}
Step Save() {
    // ASSERT_TRUE returns from this lambda only: a failed save is recorded, but the remaining
    // steps of the case still run.
    return [](PreferencesStore& store) { ASSERT_TRUE(store.Save()); };
}

// Built once and shared by both table tests. Steps hold nothing but constant values, so running
// them on one store leaves no trace for the next.
const std::vector<StoreCase>& StoreCases() {
    // Strings with an embedded zero need the s suffix to keep their length: "a\0b"s has three
    // characters, where the plain literal would become "a". Likewise "key\0hidden"s and "key" are
    // two different keys. A Save() in the middle of a case makes later steps act on a mix of saved
    // and pending entries.
    static const std::vector<StoreCase> cases = {
        {"each type reads back, other types give the default",
         {SetInt("int", 42), SetInt("lowest", std::numeric_limits<std::int32_t>::min()),
          SetInt("highest", std::numeric_limits<std::int32_t>::max()), SetFloat("float", 1.25f),
          SetFloat("negative zero", -0.0f), SetFloat("infinity", -std::numeric_limits<float>::infinity()),
          SetFloat("not a number", std::numeric_limits<float>::quiet_NaN()),
          SetString("text", "naïve ✓ 日本"), SetString("empty", ""), SetString("with nul", "a\0b"s)},
         {{"int", 42},
          {"lowest", std::numeric_limits<std::int32_t>::min()},
          {"highest", std::numeric_limits<std::int32_t>::max()},
          {"float", 1.25f},
          {"negative zero", -0.0f},
          {"infinity", -std::numeric_limits<float>::infinity()},
          {"not a number", std::numeric_limits<float>::quiet_NaN()},
          {"text", "naïve ✓ 日本"s},
          {"empty", ""s},
          {"with nul", "a\0b"s},
          {"never set", std::nullopt}}},
        {"keys and values are data, never SQL",
         {SetString("'); DELETE FROM preferences; --", "\"; DROP TABLE preferences; --"), SetInt("", 5),
          SetInt("key\0hidden"s, 6), SetInt("key", 7), SetString("?1 %s", "?2")},
         {{"'); DELETE FROM preferences; --", "\"; DROP TABLE preferences; --"s},
          {"", 5},
          {"key\0hidden"s, 6},
          {"key", 7},
          {"?1 %s", "?2"s}}},
        {"setting another type replaces the key's type",
         {SetString("a", "text"), SetInt("a", 3), SetFloat("b", 2.0f), Save(), SetString("b", "now text")},
         {{"a", 3}, {"b", "now text"s}}},
        {"DeleteKey removes only that key",
         {SetInt("a", 1), SetInt("b", 2), Save(), DeleteKey("a"), DeleteKey("never set")},
         {{"a", std::nullopt}, {"b", 2}, {"never set", std::nullopt}}},
        {"a key deleted and set again holds the new value",
         {SetInt("a", 1), Save(), DeleteKey("a"), SetString("a", "back")},
         {{"a", "back"s}}},
        {"DeleteAll removes saved and unsaved keys, later sets stay",
         {SetInt("saved", 1), Save(), SetInt("unsaved", 2), DeleteAll(), SetInt("after", 3)},
         {{"saved", std::nullopt}, {"unsaved", std::nullopt}, {"after", 3}}},
    };
    return cases;
}

TEST(PreferencesStoreTest, InMemoryStoreReadsWhatWasWritten) {
    for (const StoreCase& storeCase : StoreCases()) {
        SCOPED_TRACE(storeCase.name);
        // A new store for each case, because several cases use the same keys, such as "a" and "b".
        const std::unique_ptr<PreferencesStore> store = PreferencesStore::OpenInMemory();
        for (const Step& step : storeCase.steps) {
            step(*store);
        }
        ExpectEntries(*store, storeCase.expected);
        EXPECT_TRUE(store->File().empty());
    }
}

TEST(PreferencesStoreTest, FileStoreReadsWhatWasWrittenAtOnceAndAfterReopening) {
    for (const StoreCase& storeCase : StoreCases()) {
        SCOPED_TRACE(storeCase.name);
        // Declared before the store, so on leaving the loop body the store closes before its
        // folder is deleted.
        const ScratchFolder scratch;
        PreferencesStore::OpenResult opened = PreferencesStore::Open(scratch / "preferences.db");
        ASSERT_TRUE(opened.store) << opened.error;
        for (const Step& step : storeCase.steps) {
            step(*opened.store);
        }
        ExpectEntries(*opened.store, storeCase.expected);
        // Several cases end with steps after their last Save(), or have none, so this call is what
        // puts them in the file.
        ASSERT_TRUE(opened.store->Save());
        // Releases the file, so the second half reads from disk and not from a store that is still
        // open.
        opened.store.reset();

        const PreferencesStore::OpenResult reopened = PreferencesStore::Open(scratch / "preferences.db");
        ASSERT_TRUE(reopened.store) << reopened.error;
        // The same expectations again: a value that changes on its way through the file, such as
        // -0.0 or NaN, would fail only here.
        ExpectEntries(*reopened.store, storeCase.expected);
    }
}

TEST(PreferencesStoreTest, ChangesNotSavedAreDroppedWithTheStore) {
    const ScratchFolder scratch;
    {
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(scratch / "preferences.db");
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetInt("saved", 1);
        ASSERT_TRUE(opened.store->Save());
        // Neither this change nor the next is followed by a Save, so after reopening "saved" is
        // back at 1 and "unsaved" is absent.
        opened.store->SetInt("saved", 2);
        opened.store->SetInt("unsaved", 3);
    }
    const PreferencesStore::OpenResult reopened = PreferencesStore::Open(scratch / "preferences.db");
    ASSERT_TRUE(reopened.store) << reopened.error;
    ExpectEntries(*reopened.store, {{"saved", 1}, {"unsaved", std::nullopt}});
}

TEST(PreferencesStoreTest, OpenInAMissingFolderFailsWithAMessageNamingTheFile) {
    const ScratchFolder scratch;
    // The parent folder is never created, which makes the open fail.
    const std::filesystem::path file = scratch / "missing folder" / "preferences.db";

    const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);

    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.error.find(file.string()), std::string::npos) << opened.error;
    // The failed open must not have created the folder on its way.
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing folder"));
}

} // namespace
} // namespace floorbound
