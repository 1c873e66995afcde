/*
 * Checks the GZIP streams that ZipUtility produces against the format itself and against zlib as
 * an independent reader. SampleXml makes repeatable input, StandardGunzip unpacks with zlib, and
 * LittleEndianAt reads header and trailer numbers. The tests look at the header byte by byte,
 * round-trip several sizes, and feed in broken streams that must throw RecordCodecError.
 */
#include "game/persistence/ZipUtility.h"

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <ctime>
#include <string>

namespace floorbound {
namespace {

// The content depends just on size, so failures repeat. Items run 0, 919, 838 and so on, which
// varies the text. The final resize cuts to the exact length, possibly inside a line, and for size
// 0 it removes the byte order mark too.
Bytes SampleXml(std::size_t size) {
    Bytes bytes{0xEF, 0xBB, 0xBF};
    for (std::size_t index = 0; bytes.size() < size; ++index) {
        const std::string line = "\t<item>" + std::to_string(index * 7919 % 1000) + "</item>\n";
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    bytes.resize(size);
    return bytes;
}

// Decompresses with zlib's own GZIP reader, which checks the header, the CRC-32 and the length.
Bytes StandardGunzip(const Bytes& compressed) {
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib expect a GZIP wrapper instead of its
    // own.
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    Bytes output;
    std::array<std::uint8_t, 1024> block;
    int status = Z_OK;
    // inflate returns Z_OK while more remains, and each pass appends just the part of the block
    // that was filled. Truncated or corrupt data ends the loop with another status, which the
    // check below reports.
    while (status == Z_OK) {
        stream.next_out = block.data();
        stream.avail_out = block.size();
        status = inflate(&stream, Z_NO_FLUSH);
        output.insert(output.end(), block.data(), block.data() + (block.size() - stream.avail_out));
    }
    EXPECT_EQ(status, Z_STREAM_END);
    // No input may be left over, so the stream is a single member with nothing after it.
    EXPECT_EQ(stream.avail_in, 0u);
    inflateEnd(&stream);
    return output;
}

std::uint32_t LittleEndianAt(const Bytes& bytes, std::size_t offset) {
    // The top byte is cast before shifting because a value of 128 or more would otherwise move
    // into the sign bit of an int.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

TEST(ZipUtility, HeaderCarriesOnlyTheDigestComment) {
    const Bytes xml = SampleXml(5000);
    Bytes stream = xml;
    // The header stores the time of writing, so it is bracketed by two clock readings instead of
    // being compared with one that may be a second off.
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    ZipUtility::ZipStream(stream, 2048);
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));

    // 10 bytes of fixed header, 25 for the comment with its terminating zero, and 8 for the
    // trailer.
    ASSERT_GT(stream.size(), 10u + 25u + 8u);
    EXPECT_EQ(stream[0], 0x1F);
    EXPECT_EQ(stream[1], 0x8B);
    EXPECT_EQ(stream[2], 8);    // DEFLATE
    EXPECT_EQ(stream[3], 0x10); // FCOMMENT only
    EXPECT_GE(LittleEndianAt(stream, 4), before);
    EXPECT_LE(LittleEndianAt(stream, 4), after);
    EXPECT_EQ(stream[8], 0);   // XFL
    EXPECT_EQ(stream[9], 255); // OS unknown
    // A 16-byte MD5 digest is 24 characters in Base64, filling offsets 10 to 33 with the
    // terminator at 34. The digest is taken over the uncompressed data.
    const std::string comment(stream.begin() + 10, stream.begin() + 34);
    EXPECT_EQ(comment, SerializationExtensions::GetMD5asBase64(xml));
    EXPECT_EQ(stream[34], 0);
    EXPECT_EQ(LittleEndianAt(stream, stream.size() - 8), crc32(0, xml.data(), static_cast<uInt>(xml.size())));
    EXPECT_EQ(LittleEndianAt(stream, stream.size() - 4), xml.size());
}

TEST(ZipUtility, OutputIsStandardGzipAndRoundTrips) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{2048}, std::size_t{70000}}) {
        const Bytes xml = SampleXml(size);
        Bytes stream = xml;
        ZipUtility::HandeCompression(true, stream);
        EXPECT_EQ(StandardGunzip(stream), xml) << size;
        // The leading byte proves that decompression appends to the output and does not replace
        // it.
        Bytes output{'x'};
        ZipUtility::HandleDecompression(true, stream, output);
        output.erase(output.begin());
        EXPECT_EQ(output, xml) << size;
    }
}

TEST(ZipUtility, DataThatIsNotWholeGzipIsRejected) {
    Bytes stream = SampleXml(3000);
    ZipUtility::ZipStream(stream, 2048);
    Bytes truncated(stream.begin(), stream.end() - 1);
    Bytes damagedChecksum = stream;
    // The trailer is four bytes of CRC-32 followed by four of length, so the sixth byte from the
    // end lies in the checksum.
    damagedChecksum[damagedChecksum.size() - 6] ^= 1;
    for (const Bytes& input : {truncated, damagedChecksum, Bytes{}, SampleXml(100)}) {
        Bytes output;
        EXPECT_THROW(ZipUtility::UnzipStream(output, input), RecordCodecError);
    }
}

} // namespace
} // namespace floorbound
