/*
 * Supplies record types and one filled instance for exercising serialization across many kinds of
 * member. Each record lists its members once in Fields, which hands a visitor a name and a
 * reference per member, so the same list can serve reading and writing. SampleRecord combines
 * numbers, text, an optional, an enum, a nested value, lists and dictionaries, and
 * FilledSampleRecord gives them values that are easy to lose or distort.
 */
#pragma once

#include "game/persistence/DateTime.h"
#include "game/persistence/SerializableDictionary.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace floorbound::fixtures {

enum class Rarity { Common, Rare, Epic };
// The unnamed parameter carries no information beyond its type; it lets argument-dependent lookup
// find this overload from a Rarity value. An enumerator added to Rarity needs an entry here to
// have a text form.
constexpr auto EnumEntries(Rarity) {
    return std::array{EnumEntry<Rarity>{Rarity::Common, "Common"}, EnumEntry<Rarity>{Rarity::Rare, "Rare"},
                      EnumEntry<Rarity>{Rarity::Epic, "Epic"}};
}
// The record name differs from the C++ type name, so code that derives one from the other would
// not match.
constexpr std::string_view RecordName(Rarity) {
    return "UpgradeRarity";
}

// Shaped like the large-number type: only ever a member, so it declares no root name.
struct LargeValue {
    double coreValue = 0;
    int coreExponent = 0;

    bool operator==(const LargeValue&) const = default;
    template <class Visitor> void Fields(Visitor& visit) {
        visit("coreValue", coreValue);
        visit("coreExponent", coreExponent);
    }
};

struct Reward {
    static constexpr std::string_view RecordName = "Reward";
    std::string label;
    int amount = 0;

    bool operator==(const Reward&) const = default;
    template <class Visitor> void Fields(Visitor& visit) {
        visit("label", label);
        visit("amount", amount);
    }
};

// Has neither a RecordName nor an equality operator, so the derived record must supply both and
// compare version itself.
struct BaseRecord {
    int version = 1;
    template <class Visitor> void Fields(Visitor& visit) { visit("version", version); }
};

struct SampleRecord : BaseRecord {
    static constexpr std::string_view RecordName = "SampleRecord";
    int count = 7;
    std::int64_t total = 0;
    std::uint8_t level = 0;
    std::uint32_t flags = 0;
    float ratio = 0;
    double share = 0;
    bool enabled = false;
    std::string name = "unnamed";
    // An absent note and an empty one are different values, and equality tells them apart.
    std::optional<std::string> note;
    Rarity rarity = Rarity::Common;
    DateTime stamp;
    LargeValue coins;
    std::vector<int> levels;
    std::vector<Reward> rewards;
    SerializableDictionary<std::string, std::string> values;
    SerializableDictionary<Rarity, int> ranks;

    // Written out because BaseRecord has no operator==, which would make a defaulted one deleted.
    // A new member has to be added both here and in Fields, or a round trip could lose it
    // unnoticed.
    bool operator==(const SampleRecord& other) const {
        return version == other.version && count == other.count && total == other.total &&
               level == other.level && flags == other.flags && ratio == other.ratio && share == other.share &&
               enabled == other.enabled && name == other.name && note == other.note &&
               rarity == other.rarity && stamp == other.stamp && coins == other.coins &&
               levels == other.levels && rewards == other.rewards && values == other.values &&
               ranks == other.ranks;
    }
    template <class Visitor> void Fields(Visitor& visit) {
        // Visiting the base first puts version ahead of the derived members.
        BaseRecord::Fields(visit);
        visit("count", count);
        visit("total", total);
        visit("level", level);
        visit("flags", flags);
        visit("ratio", ratio);
        visit("share", share);
        visit("enabled", enabled);
        visit("name", name);
        visit("note", note);
        visit("rarity", rarity);
        visit("stamp", stamp);
        visit("coins", coins);
        visit("levels", levels);
        visit("rewards", rewards);
        visit("values", values);
        visit("ranks", ranks);
    }
};

// A record with every member set away from its default.
inline SampleRecord FilledSampleRecord() {
    SampleRecord record;
    record.version = 3;
    record.count = -12;
    // Lies outside the 32-bit range, so narrowing to int would change it. In the same way flags is
    // above 2'147'483'647 and level is the largest 8-bit value.
    record.total = -9'000'000'000;
    record.level = 255;
    record.flags = 4'000'000'000u;
    record.ratio = 0.1f;
    record.share = 1.0 / 3.0;
    record.enabled = true;
    // These characters are XML markup and must be escaped when written.
    record.name = "a<b>&c";
    // Engaged but empty, unlike the default, which holds no string.
    record.note = "";
    record.rarity = Rarity::Epic;
    // The constructor call goes down to whole seconds, so the finer part is added as ticks, and
    // FromTicks also sets the kind to Utc.
    record.stamp =
        DateTime::FromTicks(DateTime(2024, 3, 1, 12, 30, 45).Ticks() + 1'234'500, DateTimeKind::Utc);
    record.coins = {1.5, 3};
    record.levels = {1, 2};
    // The second reward equals a default Reward, so a codec that drops default-looking elements
    // would shorten the list.
    record.rewards = {{"first", 10}, {"", 0}};
    record.values = {{"Runs", "3"}};
    record.ranks = {{Rarity::Rare, 4}};
    return record;
}

} // namespace floorbound::fixtures
