/*
 * Pins the XML form of a SlotData snapshot in both directions. The first test compares the written
 * text exactly, then sends the same data through compressed bytes and back. The second feeds
 * hand-written XML to the reader and checks the item count, the note and the error log. XmlOf and
 * BytesOf convert between byte buffers and text so that the expectations can be spelt as strings.
 */
#include "game/persistence/SlotData.h"

#include "engine/core/EngineLog.h"
#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace floorbound {
namespace {

std::string XmlOf(const SlotData& data) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(data, bytes);
    return std::string(bytes.begin(), bytes.end());
}

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(SlotData, IsWrittenAsItsItemsThenTheNoteUnderItsOwnRoot) {
    SlotData data;
    data.emplace("Runs", "3");
    data.emplace("Secrets", "a<b");
    data.note = "v1.0\nExample: 7";
    data.filename = "240301123045_7.dat";
    EXPECT_EQ(XmlOf(data), "\xEF\xBB\xBF<SlotData>\n"
                           "\t<item>\n"
                           "\t\t<key>\n"
                           "\t\t\t<string>Runs</string>\n"
                           "\t\t</key>\n"
                           "\t\t<value>\n"
                           "\t\t\t<string>3</string>\n"
                           "\t\t</value>\n"
                           "\t</item>\n"
                           "\t<item>\n"
                           "\t\t<key>\n"
                           "\t\t\t<string>Secrets</string>\n"
                           "\t\t</key>\n"
                           "\t\t<value>\n"
                           "\t\t\t<string>a&lt;b</string>\n"
                           "\t\t</value>\n"
                           "\t</item>\n"
                           "\t<info>v1.0\nExample: 7</info>\n"
                           "</SlotData>");

    // With std::nullopt as the default, a failed decode shows up as an empty optional instead of a
    // substitute record. The true flag on both calls must agree, since it turns compression on,
    // and nullptr means no cipher key.
    const std::optional<SlotData> read = SerializationExtensions::DeserializeFromByteArray<SlotData>(
        SerializationExtensions::SerializeToByteArray(data, true, nullptr), std::nullopt, true, nullptr);
    ASSERT_TRUE(read);
    // Equality has to disregard filename: data carries a name here while the copy read back has an
    // empty one.
    EXPECT_EQ(*read, data);
    EXPECT_EQ(read->note, data.note);
    EXPECT_EQ(read->filename, "") << "the file name is never stored in the file";
}

TEST(SlotData, ReadsWhatTheFileHolds) {
    struct ReadCase {
        const char* description;
        std::string xml;
        // std::nullopt means the whole read is expected to fail, which differs from 0, a
        // successful read without items.
        std::optional<SlotData::Entries::size_type> items;
        std::string note;
        bool logged;
    };
    const std::string item = "<item><key><string>Runs</string></key><value><string>3</string></value></item>";
    // A missing info element still yields the one item read before it, but logs a read exception,
    // while an empty info element is accepted silently. A different root element gives no value at
    // all and does not log that message.
    const ReadCase cases[] = {
        {"no note after the items", "<SlotData>" + item + "</SlotData>", 1, "", true},
        {"an empty note", "<SlotData>" + item + "<info /></SlotData>", 1, "", false},
        {"a note and no items", "<SlotData><info>only a note</info></SlotData>", 0, "only a note", false},
        {"the save store's map, not a snapshot", "<dictionary>" + item + "</dictionary>", std::nullopt, "",
         false},
    };
    for (const ReadCase& testCase : cases) {
        // A new capture for each case keeps a message logged by one case from satisfying the next.
        ScopedLogCapture log;
        const std::optional<SlotData> read = SerializationExtensions::DeserializeFromByteArray<SlotData>(
            BytesOf(testCase.xml), std::nullopt, false, nullptr);
        ASSERT_EQ(read.has_value(), testCase.items.has_value()) << testCase.description;
        if (read) {
            EXPECT_EQ(read->size(), *testCase.items) << testCase.description;
            EXPECT_EQ(read->note, testCase.note) << testCase.description;
        }
        EXPECT_EQ(log.Contains("[SDIC] Read Exception "), testCase.logged) << testCase.description;
    }
}

} // namespace
} // namespace floorbound
