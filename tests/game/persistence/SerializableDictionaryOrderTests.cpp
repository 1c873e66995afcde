/*
 * Checks that a map enumerates and writes its entries in the order they were added, not by key or
 * hash. The first test follows one map through changes, an erase, a write and a read back. The
 * second checks that copies and moves carry both the entries and their order, with lookups by key
 * still working.
 */
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace floorbound {
namespace {

using StringMap = SerializableDictionary<std::string, std::string>;

std::vector<std::string> KeysInOrder(const StringMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    return keys;
}

std::string XmlOf(const StringMap& map) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(map, bytes);
    return std::string(bytes.begin(), bytes.end());
}

TEST(SerializableDictionaryOrder, EntriesEnumerateAndWriteInTheOrderTheyWereAdded) {
    StringMap map;
    // Deliberately not in alphabetical order, so a sorted map would fail.
    const std::vector<std::string> added = {"Zeta", "Alpha", "RunCounter", "Player",
                                            "Mid",  "B",     "A",          "LaunchCount"};
    for (const std::string& key : added) {
        map[key] = "v" + key;
    }
    EXPECT_EQ(KeysInOrder(map), added);

    map.insert_or_assign("Alpha", "changed");
    EXPECT_EQ(KeysInOrder(map), added) << "a changed value keeps its place";
    map.erase("RunCounter");
    // Adding an erased key again counts as new, so it goes to the end and does not return to its
    // old place.
    map["RunCounter"] = "again";
    EXPECT_THAT(KeysInOrder(map), ::testing::ElementsAre("Zeta", "Alpha", "Player", "Mid", "B", "A",
                                                         "LaunchCount", "RunCounter"));

    const std::string xml = XmlOf(map);
    EXPECT_LT(xml.find("<string>Zeta</string>"), xml.find("<string>Alpha</string>"));
    // The fallback is an empty map, so a failed read cannot pass the order check below.
    const StringMap read = SerializationExtensions::DeserializeFromBase64<StringMap>(
        SerializationExtensions::SerializeToBase64(map, false, nullptr), StringMap{}, false, nullptr);
    EXPECT_EQ(KeysInOrder(read), KeysInOrder(map)) << "reading keeps the written order";
    EXPECT_EQ(XmlOf(read), xml) << "a map read back writes the same bytes";

    StringMap sameEntriesOtherOrder;
    // Adds the same entries back to front, with the values taken from the changed map so that just
    // the order differs.
    for (auto key = added.rbegin(); key != added.rend(); ++key) {
        sameEntriesOtherOrder[*key] = map.at(*key);
    }
    EXPECT_EQ(sameEntriesOtherOrder, map) << "equality ignores order";
}

TEST(SerializableDictionaryOrder, CopiesAndMovesKeepTheEntriesAndTheirOrder) {
    StringMap map{{"b", "1"}, {"a", "2"}, {"c", "3"}};
    StringMap copy = map;
    copy["d"] = "4";
    EXPECT_EQ(map.size(), 3u) << "a copy is independent";
    StringMap moved = std::move(copy);
    EXPECT_THAT(KeysInOrder(moved), ::testing::ElementsAre("b", "a", "c", "d"));
    EXPECT_EQ(moved.find("a")->second, "2");
    moved.erase("a");
    // Erasing an entry ahead of others must not disturb how the later ones are found, which the
    // lookup of c checks.
    EXPECT_EQ(moved.find("a"), moved.end());
    EXPECT_EQ(moved.at("c"), "3") << "lookups still work after a move and an erase";
    // The map was moved from above; assigning to it gives it known contents again.
    copy = moved;
    EXPECT_EQ(copy, moved);
}

} // namespace
} // namespace floorbound
