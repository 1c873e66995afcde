/*
 * Takes records through the whole chain of XML, optional compression, optional encryption and
 * Base64 or a file, and back again. Reader and writer must be given the same settings. Text that
 * does not decode gives the caller's fallback or an empty optional without logging, while a record
 * that cannot be written gives empty output and a log entry. Other tests fix how elements are
 * matched to members and compare Base64 and MD5 with known values.
 */
#include "game/persistence/SerializationExtensions.h"

#include "engine/core/EngineLog.h"
#include "tests/game/persistence/TestRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace floorbound {
namespace {

using fixtures::FilledSampleRecord;
using fixtures::Reward;
using fixtures::SampleRecord;

Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Created on first use and kept until the program ends, so writing and reading share one key and
// pointers to it stay valid in the case tables.
const CipherKey& TestKey() {
    static const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    return key;
}

// A null key means that the encryption layer is left out.
struct LayerSettings {
    bool compress;
    const CipherKey* key;
};

TEST(SerializationExtensions, RecordsRoundTripWithEachLayerSetting) {
    const SampleRecord record = FilledSampleRecord();
    for (const LayerSettings settings : {LayerSettings{false, nullptr}, LayerSettings{true, nullptr},
                                         LayerSettings{false, &TestKey()}, LayerSettings{true, &TestKey()}}) {
        const std::string text =
            SerializationExtensions::SerializeToBase64(record, settings.compress, settings.key);
        ASSERT_FALSE(text.empty());
        // The fallback is a record with its starting values, so a failed decode does not equal the
        // filled one.
        const SampleRecord read = SerializationExtensions::DeserializeFromBase64<SampleRecord>(
            text, SampleRecord{}, settings.compress, settings.key);
        EXPECT_EQ(read, record) << "compress " << settings.compress << ", key " << (settings.key != nullptr);
    }
}

TEST(SerializationExtensions, ScalarsAndMapsRoundTripAsRecordsOfTheirOwn) {
    // Spaces at both ends and markup characters must survive, so the text may be neither trimmed
    // nor left unescaped.
    const std::string text = SerializationExtensions::SerializeToBase64(std::string(" <&> "), false, nullptr);
    EXPECT_EQ(SerializationExtensions::DeserializeFromBase64<std::string>(text, "default", false, nullptr),
              " <&> ");

    SerializableDictionary<std::string, Reward> rewards;
    for (int index = 0; index < 100; ++index) {
        rewards["reward" + std::to_string(index)] = Reward{"label " + std::to_string(index), index};
    }
    const Bytes bytes = SerializationExtensions::SerializeToByteArray(rewards, true, &TestKey());
    EXPECT_EQ(
        SerializationExtensions::DeserializeFromByteArray<decltype(rewards)>(bytes, {}, true, &TestKey()),
        rewards);
}

TEST(SerializationExtensions, PlainRecordTextStartsWithTheByteOrderMark) {
    // Base64 turns three bytes into four characters, so the mark EF BB BF always gives 77u/
    // whatever follows it.
    const std::string text = SerializationExtensions::SerializeToBase64(Reward{"x", 1}, false, nullptr);
    EXPECT_TRUE(text.starts_with("77u/")) << text;
}

TEST(SerializationExtensions, ARecordThatCannotBeWrittenGivesNothingAndIsLogged) {
    ScopedLogCapture log;
    // The label holds a control character that XML cannot represent.
    const Reward reward{"bell \x07", 1};
    // Compression and encryption are on, yet the result is empty: a failed write is not passed on
    // as an encoded fragment.
    EXPECT_EQ(SerializationExtensions::SerializeToBase64(reward, true, &TestKey()), "");
    EXPECT_TRUE(log.Contains("Error on Serialization: "));
}

// The last two members say how the text is read, which in several cases differs on purpose from
// how it was written.
struct CorruptCase {
    const char* description;
    std::string text;
    bool compressed;
    const CipherKey* key;
};

TEST(SerializationExtensions, TextThatDoesNotDecodeGivesTheDefaultSilently) {
    const Reward record{"stored", 5};
    const Reward fallback{"default", -1};
    const std::string plain = SerializationExtensions::SerializeToBase64(record, false, nullptr);
    const std::string compressed = SerializationExtensions::SerializeToBase64(record, true, nullptr);
    const std::string encrypted = SerializationExtensions::SerializeToBase64(record, true, &TestKey());
    const CipherKey otherKey = AESEncryptor::GenerateSymmetricKey();

    Bytes truncatedZip = SerializationExtensions::FromStringBase64(compressed);
    // Cuts deeper than the eight bytes of checksum and length that end a gzip stream, so
    // compressed data is lost as well.
    truncatedZip.resize(truncatedZip.size() - 12);
    Bytes damagedCipher = SerializationExtensions::FromStringBase64(encrypted);
    // Flipping one bit keeps the length, so a test for whole blocks cannot notice it; the copy one
    // byte short covers that test.
    damagedCipher[damagedCipher.size() / 2] ^= 0x40;
    Bytes shortCipher = SerializationExtensions::FromStringBase64(encrypted);
    shortCipher.pop_back();

    // The first cases fail in the outer layers or through settings that do not match. The last
    // three are valid Base64 whose XML is malformed, has no element of the record, or holds a word
    // where a number belongs; that one bad member rejects the whole record.
    const CorruptCase cases[] = {
        {"empty text", "", false, nullptr},
        {"not Base64", "not base64!", false, nullptr},
        {"compressed read as plain", compressed, false, nullptr},
        {"plain read as compressed", plain, true, nullptr},
        {"truncated compression", SerializationExtensions::ToStringBase64(truncatedZip), true, nullptr},
        {"encrypted read without key", encrypted, true, nullptr},
        {"wrong key", encrypted, true, &otherKey},
        {"damaged ciphertext", SerializationExtensions::ToStringBase64(damagedCipher), true, &TestKey()},
        {"ciphertext not whole blocks", SerializationExtensions::ToStringBase64(shortCipher), true,
         &TestKey()},
        {"malformed XML", SerializationExtensions::ToStringBase64(BytesOf("<Reward><label>x</Reward>")),
         false, nullptr},
        {"no element of the record", SerializationExtensions::ToStringBase64(BytesOf("<Other />")), false,
         nullptr},
        {"member that does not read",
         SerializationExtensions::ToStringBase64(BytesOf("<Reward><amount>many</amount></Reward>")), false,
         nullptr},
    };
    // Spans both loops of reads, so the final check covers every case with and without a fallback.
    ScopedLogCapture log;
    for (const CorruptCase& testCase : cases) {
        EXPECT_EQ(SerializationExtensions::DeserializeFromBase64<Reward>(testCase.text, fallback,
                                                                         testCase.compressed, testCase.key),
                  fallback)
            << testCase.description;
        // Without a fallback the caller can tell a failure from a stored record that happens to
        // equal the default.
        EXPECT_FALSE(SerializationExtensions::DeserializeFromBase64<Reward>(
            testCase.text, std::nullopt, testCase.compressed, testCase.key))
            << testCase.description;
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SerializationExtensions, ReadingMatchesMembersByNameAndFindsTheRecordAnywhere) {
    struct ReadCase {
        std::string_view xml;
        Reward expected;
    };
    // Member order is free, and a label inside an unknown element is not taken for the record's
    // own. The record may be nested, the first match wins (5, not 6), and an element in a foreign
    // namespace is no match (8, not 7). Text of spaces stays as a label, while a number may have
    // spaces around it. CDATA and escaped text join into one value.
    const ReadCase cases[] = {
        {"<Reward><amount>3</amount><label>x</label></Reward>", {"x", 3}},
        {"<Reward><unknown><label>no</label></unknown><amount>3</amount></Reward>", {"", 3}},
        {"<Reward><label>only</label></Reward>", {"only", 0}},
        {"<save><slot><Reward><amount>4</amount></Reward></slot></save>", {"", 4}},
        {"<Other /><Reward><amount>5</amount></Reward><Reward><amount>6</amount></Reward>", {"", 5}},
        {"<Reward xmlns=\"urn:other\"><amount>7</amount></Reward><Reward><amount>8</amount></Reward>",
         {"", 8}},
        {"<?xml version=\"1.0\"?>\n<Reward>\n  <label>  </label>\n  <amount> 9 </amount>\n</Reward>",
         {"  ", 9}},
        {"<Reward><label><![CDATA[a<b]]>&amp;c</label></Reward>", {"a<b&c", 0}},
    };
    for (const ReadCase& testCase : cases) {
        // The fallback equals none of the expected records, so a match means that the text was
        // really decoded.
        EXPECT_EQ(SerializationExtensions::DeserializeFromByteArray<Reward>(BytesOf(testCase.xml),
                                                                            {"default", -1}, false, nullptr),
                  testCase.expected)
            << testCase.xml;
    }
}

TEST(SerializationExtensions, MissingMembersKeepTheConstructorValues) {
    // Reading fills a newly constructed record, also inside nested ones: coins gets its exponent
    // from the text and keeps its other member as constructed.
    const SampleRecord read = SerializationExtensions::DeserializeFromByteArray<SampleRecord>(
        BytesOf("<SampleRecord><total>5</total><coins><coreExponent>2</coreExponent></coins></SampleRecord>"),
        {}, false, nullptr);
    SampleRecord expected;
    expected.total = 5;
    expected.coins.coreExponent = 2;
    EXPECT_EQ(read, expected);
}

TEST(SerializationExtensions, FilesHoldTheRawEncodedBytes) {
    // The process id keeps test runs at the same time from using each other's file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("floorbound-record-" + std::to_string(getpid()) + ".dat");
    const Reward record{"file", 2};
    SerializationExtensions::SerializeToFile(record, path, true, nullptr);
    // A gzip stream begins with 0x1F, whereas an uncompressed record would begin with 0xEF and
    // Base64 text with a letter or digit.
    EXPECT_EQ(SerializationExtensions::ReadAllBytes(path).at(0), 0x1F);
    EXPECT_EQ(SerializationExtensions::DeserializeFromFile<Reward>(path, true, nullptr), record);
    // The file does not make up for a wrong setting: read as uncompressed, its contents give an
    // empty optional.
    EXPECT_FALSE(SerializationExtensions::DeserializeFromFile<Reward>(path, false, nullptr));
    std::filesystem::remove(path);
    // Removing the file first makes the difference visible: contents that do not decode give an
    // empty result, but a file that cannot be opened raises.
    EXPECT_THROW(SerializationExtensions::DeserializeFromFile<Reward>(path, true, nullptr),
                 std::filesystem::filesystem_error);
}

struct Base64Case {
    std::string_view bytes;
    std::string_view text;
};

TEST(SerializationExtensions, Base64MatchesTheStandardVectors) {
    // One byte left over in the last group of three gives two padding signs, two bytes give one,
    // and none gives no padding. The last entry needs both + and /, the two characters in which
    // the standard alphabet differs from the URL form.
    const Base64Case cases[] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"},
                                {"\xFB\xFF", "+/8="}};
    for (const Base64Case& testCase : cases) {
        EXPECT_EQ(SerializationExtensions::ToStringBase64(BytesOf(testCase.bytes)), testCase.text);
        EXPECT_EQ(SerializationExtensions::FromStringBase64(testCase.text), BytesOf(testCase.bytes));
    }
}

TEST(SerializationExtensions, TextOutsideTheBase64FormIsRejected) {
    // Covers lengths that are not a multiple of four, padding in the wrong place or followed by
    // more text, white space at either end, and the URL alphabet. Nothing is skipped or repaired.
    for (const char* text :
         {"Zg=", "Zg", "Z===", "====", "Zg=A", "Zm9v!AAA", "Zg==Zg==", " Zg==", "Zg==\n", "Zm-_"}) {
        EXPECT_THROW(SerializationExtensions::FromStringBase64(text), RecordCodecError) << text;
    }
}

TEST(SerializationExtensions, MD5MatchesTheStandardVectors) {
    // Empty input has a digest too: 16 bytes, which make 24 Base64 characters.
    EXPECT_EQ(SerializationExtensions::GetMD5asBase64(BytesOf("")), "1B2M2Y8AsgTpgAmY7PhCfg==");
    const Bytes digest = SerializationExtensions::GetMD5(BytesOf("abc"));
    // The raw form returns the 16 digest bytes in their standard order.
    EXPECT_EQ(digest, (Bytes{0x90, 0x01, 0x50, 0x98, 0x3c, 0xd2, 0x4f, 0xb0, 0xd6, 0x96, 0x3f, 0x7d, 0x28,
                             0xe1, 0x7f, 0x72}));
}

} // namespace
} // namespace floorbound
