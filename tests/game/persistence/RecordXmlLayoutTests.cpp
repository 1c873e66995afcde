/*
 * Pins down the exact text that records are written as, so that a change in layout shows up as a
 * failed comparison. A helper runs the XML writer alone, without compression, cipher or Base64,
 * and the tests compare its whole output or search it for fragments. Two local types show how a
 * member can take over its own writing and reading, and the last test also sends them through a
 * full round trip.
 */
#include "game/persistence/SerializationExtensions.h"
#include "tests/game/persistence/TestRecords.h"

#include <gtest/gtest.h>

#include <string>

namespace floorbound {
namespace {

using fixtures::FilledSampleRecord;

// The returned text still starts with the three bytes of the byte order mark, so whole-output
// comparisons have to include them.
std::string XmlOf(const auto& record) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(record, bytes);
    return std::string(bytes.begin(), bytes.end());
}

TEST(RecordXmlLayout, RecordIsWrittenByteForByte) {
    // Members follow one another in a fixed order, one tab deeper per level, and no line break
    // follows the closing tag. Numbers cover the wide cases: -9000000000 does not fit 32 bits and
    // 4000000000 does not fit a signed 32-bit integer. The share needs 17 digits to read back
    // exactly, while 0.1 gets by with fewer. List entries are named after their type, and map
    // entries wrap key and value in an element of their own type.
    constexpr std::string_view expected = "\xEF\xBB\xBF<SampleRecord>\n"
                                          "\t<version>3</version>\n"
                                          "\t<count>-12</count>\n"
                                          "\t<total>-9000000000</total>\n"
                                          "\t<level>255</level>\n"
                                          "\t<flags>4000000000</flags>\n"
                                          "\t<ratio>0.1</ratio>\n"
                                          "\t<share>0.33333333333333331</share>\n"
                                          "\t<enabled>true</enabled>\n"
                                          "\t<name>a&lt;b&gt;&amp;c</name>\n"
                                          "\t<note />\n"
                                          "\t<rarity>Epic</rarity>\n"
                                          "\t<stamp>2024-03-01T12:30:45.12345Z</stamp>\n"
                                          "\t<coins>\n"
                                          "\t\t<coreValue>1.5</coreValue>\n"
                                          "\t\t<coreExponent>3</coreExponent>\n"
                                          "\t</coins>\n"
                                          "\t<levels>\n"
                                          "\t\t<int>1</int>\n"
                                          "\t\t<int>2</int>\n"
                                          "\t</levels>\n"
                                          "\t<rewards>\n"
                                          "\t\t<Reward>\n"
                                          "\t\t\t<label>first</label>\n"
                                          "\t\t\t<amount>10</amount>\n"
                                          "\t\t</Reward>\n"
                                          "\t\t<Reward>\n"
                                          "\t\t\t<label />\n"
                                          "\t\t\t<amount>0</amount>\n"
                                          "\t\t</Reward>\n"
                                          "\t</rewards>\n"
                                          "\t<values>\n"
                                          "\t\t<item>\n"
                                          "\t\t\t<key>\n"
                                          "\t\t\t\t<string>Runs</string>\n"
                                          "\t\t\t</key>\n"
                                          "\t\t\t<value>\n"
                                          "\t\t\t\t<string>3</string>\n"
                                          "\t\t\t</value>\n"
                                          "\t\t</item>\n"
                                          "\t</values>\n"
                                          "\t<ranks>\n"
                                          "\t\t<item>\n"
                                          "\t\t\t<key>\n"
                                          "\t\t\t\t<UpgradeRarity>Rare</UpgradeRarity>\n"
                                          "\t\t\t</key>\n"
                                          "\t\t\t<value>\n"
                                          "\t\t\t\t<int>4</int>\n"
                                          "\t\t\t</value>\n"
                                          "\t\t</item>\n"
                                          "\t</ranks>\n"
                                          "</SampleRecord>";
    EXPECT_EQ(XmlOf(FilledSampleRecord()), expected);
}

TEST(RecordXmlLayout, EmptyMembersUseTheShortFormAndAbsentOptionalsNoElement) {
    fixtures::SampleRecord record;
    // Set explicitly, so that the short form checked below does not depend on the value the
    // fixture starts with.
    record.name = "";
    const std::string xml = XmlOf(record);
    EXPECT_NE(xml.find("\n\t<name />\n"), std::string::npos);
    EXPECT_NE(xml.find("\n\t<levels />\n"), std::string::npos);
    EXPECT_NE(xml.find("\n\t<values />\n"), std::string::npos);
    // The search leaves the tag open, so it would find both a filled note and an empty one. An
    // optional holding empty text is different: it is written as a short element, as in the full
    // record above.
    EXPECT_EQ(xml.find("<note"), std::string::npos);
}

TEST(RecordXmlLayout, EmptyMapIsAnEmptyDictionaryElement) {
    // A bare map has no record name of its own and gets this root name.
    EXPECT_EQ(XmlOf(SerializableDictionary<std::string, std::string>{}), "\xEF\xBB\xBF<dictionary />");
}

TEST(RecordXmlLayout, LineBreaksInTextBecomeLineFeeds) {
    fixtures::Reward reward{"one\r\ntwo\rthree\nfour", 1};
    // A carriage return with its line feed counts as one break, so the three kinds of break in the
    // label give three line feeds and no blank line. The original kind of break is therefore lost
    // on writing.
    EXPECT_EQ(XmlOf(reward), "\xEF\xBB\xBF<Reward>\n"
                             "\t<label>one\ntwo\nthree\nfour</label>\n"
                             "\t<amount>1</amount>\n"
                             "</Reward>");
}

// Writes itself as an attribute, the way a time span is stored.
struct Span {
    std::int64_t ticks = 0;

    // Runs while the element named after the member is open. Attributes have to come before any
    // content of that element.
    void WriteXml(RecordXmlWriter& writer) const {
        writer.WriteAttributeString("ticks", ScalarText::FormatInteger(ticks));
    }
    void ReadXml(const RecordXmlReader& reader) {
        // The missing attribute is tested first, because the parse dereferences the optional. A
        // successful parse stores straight into the member.
        if (const auto text = reader.Attribute("ticks"); !text || !ScalarText::ParseInteger(*text, ticks)) {
            throw RecordCodecError("no ticks");
        }
    }
};

struct Timing {
    static constexpr std::string_view RecordName = "Timing";
    Span duration;
    Span pause;
    Event<int> onChanged;

    // One list of names and members serves both directions: the names become the elements in this
    // order on writing and are matched on reading. Members are passed by reference so that reading
    // can fill them. Renaming an entry changes the stored format.
    template <class Visitor> void Fields(Visitor& visit) {
        visit("duration", duration);
        visit("pause", pause);
        // An event has no data to store and comes out as an empty element.
        visit("onChanged", onChanged);
    }
};

TEST(RecordXmlLayout, SelfWritingMembersMayUseAttributes) {
    Timing timing;
    timing.duration.ticks = 600'000'000;
    timing.pause.ticks = -5;
    // An attribute goes on a line of its own, one tab deeper than its element, and the short
    // closing follows it directly.
    EXPECT_EQ(XmlOf(timing), "\xEF\xBB\xBF<Timing>\n"
                             "\t<duration\n"
                             "\t\tticks=\"600000000\" />\n"
                             "\t<pause\n"
                             "\t\tticks=\"-5\" />\n"
                             "\t<onChanged />\n"
                             "</Timing>");
    const Bytes bytes = SerializationExtensions::SerializeToByteArray(timing, false, nullptr);
    // The fallback is a new record with zero ticks, so a failed decode would show up in the checks
    // below.
    const Timing read = SerializationExtensions::DeserializeFromByteArray<Timing>(bytes, {}, false, nullptr);
    EXPECT_EQ(read.duration.ticks, 600'000'000);
    EXPECT_EQ(read.pause.ticks, -5);
}

} // namespace
} // namespace floorbound
