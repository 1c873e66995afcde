/*
 * Exercises the string-to-string map's XML form in both directions: round trips, inputs that must
 * be refused whole, and a derived type that appends an element of its own. Failing reads get their
 * XML assembled from hand-made item fragments and pass an empty optional as the fallback, so a
 * refusal appears as no value instead of a partly filled map. Failing writes appear as an empty
 * result. A log capture runs beside the failing cases, since the codec reports there what it does
 * not throw to its caller.
 */
#include "game/persistence/SerializableDictionary.h"

#include "engine/core/EngineLog.h"
#include "game/persistence/SerializationExtensions.h"
#include "tests/game/persistence/TestRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace floorbound {
namespace {

using StringMap = SerializableDictionary<std::string, std::string>;

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The texts are spliced in without escaping, which lets a case plant a character reference or a
// raw control byte. A caller that wants a literal ampersand or angle bracket has to escape it
// first.
std::string ItemXml(std::string_view key, std::string_view value) {
    return "<item><key><string>" + std::string(key) + "</string></key><value><string>" + std::string(value) +
           "</string></value></item>";
}

TEST(SerializableDictionary, EmptyMapReadsBackEmpty) {
    // The fallback holds one entry on purpose: a failed read would return it and empty() would be
    // false, so an empty result proves that the read itself succeeded.
    const StringMap read = SerializationExtensions::DeserializeFromBase64<StringMap>(
        SerializationExtensions::SerializeToBase64(StringMap{}, false, nullptr), StringMap{{"default", "x"}},
        false, nullptr);
    EXPECT_TRUE(read.empty());
}

TEST(SerializableDictionary, AMapWithAnItemThatDoesNotReadDoesNotReadAtAll) {
    struct ReadCase {
        const char* description;
        std::string items;
    };
    // In the first five cases the item a=1 precedes the bad one, so a reader that stopped at the
    // fault and kept what it had would return a map and fail the check. In the raw case the hex
    // escape ends before the y, which is not a hex digit, so the value is three characters long.
    const ReadCase cases[] = {
        {"repeated key", ItemXml("a", "1") + ItemXml("b", "2") + ItemXml("a", "3") + ItemXml("c", "4")},
        {"value of another type, as a newer version might store it",
         ItemXml("a", "1") + "<item><key><string>b</string></key><value><int>2</int>" + "</value></item>" +
             ItemXml("c", "3")},
        {"item without a value", ItemXml("a", "1") + "<item><key><string>b</string></key></item>"},
        {"a control character as a character reference", ItemXml("a", "1") + ItemXml("b", "x&#1;y")},
        {"a raw control character", ItemXml("a", "1") + ItemXml("b", "x\x02y")},
        {"a control character in a key", ItemXml("a&#31;", "1")},
    };
    for (const ReadCase& testCase : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // the check.
        ScopedLogCapture log;
        const std::optional<StringMap> read = SerializationExtensions::DeserializeFromByteArray<StringMap>(
            BytesOf("<dictionary>" + testCase.items + "</dictionary>"), std::nullopt, false, nullptr);
        EXPECT_FALSE(read) << testCase.description;
        EXPECT_TRUE(log.Contains("[SDIC] Read Exception ")) << testCase.description;
    }
    // What the writer may write reads back: tabs and line breaks are text.
    const StringMap spaced{{"a", "tab\there\nnext line"}};
    // An empty optional never equals a map, so this one comparison covers both a failed read and a
    // changed value.
    EXPECT_EQ(SerializationExtensions::DeserializeFromByteArray<StringMap>(
                  SerializationExtensions::SerializeToByteArray(spaced, false, nullptr), std::nullopt, false,
                  nullptr),
              spaced);
}

TEST(SerializableDictionary, AMapThatFailsInsideARecordFailsTheRecord) {
    ScopedLogCapture log;
    // The count element is well formed, so the only fault is the key a given twice in the nested
    // map. Returning a record here would mean handing out a map that lost or replaced an entry.
    const std::optional<fixtures::SampleRecord> read =
        SerializationExtensions::DeserializeFromByteArray<fixtures::SampleRecord>(
            BytesOf("<SampleRecord><values>" + ItemXml("a", "1") + ItemXml("a", "2") +
                    "</values><count>4</count></SampleRecord>"),
            std::nullopt, false, nullptr);
    EXPECT_FALSE(read);
}

TEST(SerializableDictionary, AMapWithAValueThatCannotBeWrittenDoesNotEncodeAtAll) {
    StringMap map;
    for (int index = 0; index < 8; ++index) {
        map["key" + std::to_string(index)] = "value";
    }
    // 0x07 is a control character that XML 1.0 cannot carry, unlike the tab and line feed above.
    // Good entries are added both before and after it, so neither cutting the output short nor
    // skipping one entry would give the empty result expected below.
    map["bad"] = "bell \x07";
    map["after"] = "value";

    ScopedLogCapture log;
    // The failure reaches the caller as empty output and not as an exception, so emptiness is the
    // signal to test before storing the result.
    EXPECT_TRUE(SerializationExtensions::SerializeToByteArray(map, false, nullptr).empty());
    EXPECT_EQ(SerializationExtensions::SerializeToBase64(map, true, nullptr), "");
    EXPECT_TRUE(log.Contains("[SDIC] Write Exception "));
    EXPECT_TRUE(log.Contains("Error on Serialization: "));
}

// A derived map with its own root name and a note after the items.
struct NotedMap : StringMap {
    // Replaces the root element name: the output opens with NotedMap where the plain map uses
    // dictionary.
    static constexpr std::string_view RecordName = "NotedMap";
    std::string note;

protected:
    // Runs after the items while the root is still open, which makes info the last child. Each
    // start needs its matching end, or the root's closing tag would no longer line up.
    void WriteMoreXML(RecordXmlWriter& writer) const override {
        writer.WriteStartElement("info");
        writer.WriteString(note);
        writer.WriteEndElement();
    }
    // The element name is checked first because a map stored without a note has no info element
    // here. Throwing makes that a failed read instead of a map with a silently empty note.
    void ReadMoreXML(const RecordXmlReader& reader) override {
        if (!reader.IsElement("info")) {
            throw RecordCodecError("no info element");
        }
        note = reader.Text();
    }
};

TEST(SerializableDictionary, DerivedMapsAddContentAfterTheItems) {
    NotedMap map;
    map["k"] = "v";
    map.note = "v1.0\nExample: 7";
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(map, bytes);
    // The layout is fixed to the byte: a byte order mark first, one tab per level, text elements
    // on a single line, and no line break after the root. The line break inside the note is kept
    // as it is, without indentation.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xEF\xBB\xBF<NotedMap>\n"
                                                       "\t<item>\n"
                                                       "\t\t<key>\n"
                                                       "\t\t\t<string>k</string>\n"
                                                       "\t\t</key>\n"
                                                       "\t\t<value>\n"
                                                       "\t\t\t<string>v</string>\n"
                                                       "\t\t</value>\n"
                                                       "\t</item>\n"
                                                       "\t<info>v1.0\nExample: 7</info>\n"
                                                       "</NotedMap>");
    const NotedMap read =
        SerializationExtensions::DeserializeFromByteArray<NotedMap>(bytes, {}, false, nullptr);
    // The casts select the map's own comparison, which knows nothing of the note; that is why the
    // note is compared separately.
    EXPECT_EQ(static_cast<const StringMap&>(read), static_cast<const StringMap&>(map));
    EXPECT_EQ(read.note, map.note);
}

} // namespace
} // namespace floorbound
