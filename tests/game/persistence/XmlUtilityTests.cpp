/*
 * Exercises the XML helpers on small documents: writing to and reading from Base64 text, and
 * editing nodes and attributes in place. Parse builds a document from a literal, and Decoded
 * exposes the written bytes for exact comparison. The tests also separate three kinds of failure:
 * an empty optional, a false result and a thrown RecordCodecError.
 */
#include "game/persistence/XmlUtility.h"

#include "engine/core/EngineLog.h"
#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace floorbound {
namespace {

pugi::xml_document Parse(std::string_view xml) {
    return XmlUtility::CreateXmlReader(Bytes(xml.begin(), xml.end()));
}

// Undoes just the Base64 layer, so it gives readable XML only for text written without compression
// or a key.
std::string Decoded(const std::string& text) {
    const Bytes bytes = SerializationExtensions::FromStringBase64(text);
    return std::string(bytes.begin(), bytes.end());
}

TEST(XmlUtility, DocumentsAreWrittenWithOneAttributeALine) {
    // The input has an XML declaration that the output lacks, and the output starts with a byte
    // order mark. Tab and newline inside the attribute must be written as character references,
    // because an XML parser turns raw ones into spaces. The mixed element stays on one line, as
    // indentation would become part of its text.
    const pugi::xml_document document =
        Parse("<?xml version=\"1.0\"?><root><node a=\"1\" b=\"x&quot;&#9;&#10;&lt;\"/><text>t</text>"
              "<!--note--><mixed>a<b>c</b></mixed></root>");
    const std::optional<std::string> text = XmlUtility::XMLToBase64Array(document, false, nullptr);
    ASSERT_TRUE(text);
    EXPECT_EQ(Decoded(*text), "\xEF\xBB\xBF<root>\n"
                              "\t<node\n"
                              "\t\ta=\"1\"\n"
                              "\t\tb=\"x&quot;&#x9;&#xA;&lt;\" />\n"
                              "\t<text>t</text>\n"
                              "\t<!--note-->\n"
                              "\t<mixed>a<b>c</b></mixed>\n"
                              "</root>");
    const std::optional<pugi::xml_document> read = XmlUtility::XMLFromBase64(*text, false, nullptr);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->child("root").child("node").attribute("b").value(), "x\"\t\n<");
}

TEST(XmlUtility, DocumentsRoundTripThroughCompressionAndCipher) {
    const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    const pugi::xml_document document = Parse("<root><a>1</a></root>");
    const std::optional<std::string> text = XmlUtility::XMLToBase64Array(document, true, &key);
    ASSERT_TRUE(text);
    const std::optional<pugi::xml_document> read = XmlUtility::XMLFromBase64(*text, true, &key);
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->child("root").child_value("a"), "1");
    // An encrypted text without its key and an empty text both give no document, whereas malformed
    // Base64 throws. Callers have to handle both outcomes.
    EXPECT_FALSE(XmlUtility::XMLFromBase64(*text, true, nullptr));
    EXPECT_FALSE(XmlUtility::XMLFromBase64("", false, nullptr));
    EXPECT_THROW(XmlUtility::XMLFromBase64("not base64", false, nullptr), RecordCodecError);
}

TEST(XmlUtility, ChangeNodeSetsOnlyEmptyNodes) {
    pugi::xml_document document = Parse("<root><empty/><full>old</full><tag id=\"\"/></root>");
    // The result tells whether a value was set. A filled node, a path that matches nothing and a
    // malformed XPath all return false, so the caller cannot tell them apart.
    EXPECT_TRUE(XmlUtility::ChangeNode(document, "/root/empty", "new"));
    EXPECT_FALSE(XmlUtility::ChangeNode(document, "/root/full", "new"));
    EXPECT_FALSE(XmlUtility::ChangeNode(document, "/root/missing", "new"));
    EXPECT_FALSE(XmlUtility::ChangeNode(document, "/root/[", "new"));
    // The path may also select an attribute, and an empty attribute value counts as empty like an
    // empty element.
    EXPECT_TRUE(XmlUtility::ChangeNode(document, "/root/tag/@id", "7"));
    EXPECT_STREQ(document.child("root").child_value("empty"), "new");
    EXPECT_STREQ(document.child("root").child_value("full"), "old");
    EXPECT_STREQ(document.child("root").child("tag").attribute("id").value(), "7");
    // A malformed path gives no result set at all, and the false value lets it be told from a
    // query that ran.
    EXPECT_FALSE(XmlUtility::FindNodes(document, "/root/["));
    EXPECT_EQ(XmlUtility::FindNodes(document, "/root/*")->size(), 3u);
}

TEST(XmlUtility, ReplaceAttributeValueChangesMatchingPrefixes) {
    pugi::xml_document document = Parse("<root><asset path=\"old/a\"/><assetGroup path=\"old/b\"/><asset "
                                        "path=\"new/c\"/><other path=\"old/d\"/>"
                                        "</root>");
    // A match replaces the complete value, so "old/a" becomes "moved" and not "moveda". The
    // element name must match in full, which leaves assetGroup alone.
    EXPECT_TRUE(XmlUtility::ReplaceAttributeValue(document, "/root", "asset", "path", "old/", "moved"));
    // Nothing is left to change: the first asset now holds "moved" and the other holds "new/c".
    EXPECT_FALSE(XmlUtility::ReplaceAttributeValue(document, "/root", "asset", "path", "old/", "again"));
    // The star is not a wildcard here, or the paths of assetGroup and other would match.
    EXPECT_FALSE(XmlUtility::ReplaceAttributeValue(document, "/root", "*", "path", "old/", "again"));
    EXPECT_FALSE(XmlUtility::ReplaceAttributeValue(document, "/root", "[", "path", "old/", "again"));
    std::string paths;
    for (const pugi::xml_node node : document.child("root").children()) {
        paths += std::string(node.attribute("path").value()) + " ";
    }
    EXPECT_EQ(paths, "moved old/b new/c old/d ");
}

} // namespace
} // namespace floorbound
