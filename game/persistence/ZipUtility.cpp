/*
 * Packs a byte string into a GZIP member and unpacks one again, using zlib for DEFLATE and the
 * checksum. Packing writes the header by hand, feeds the input in pieces through Deflater, then
 * adds the trailer, all into the same stream in file order. Unpacking lets zlib parse header and
 * trailer and appends block by block under a size limit. Deflater and Inflater own the zlib state,
 * so it is released when an exception leaves either path.
 */
#include "game/persistence/ZipUtility.h"

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

namespace floorbound::ZipUtility {

namespace {

constexpr std::uint8_t flagComment = 0x10;
constexpr std::uint8_t operatingSystemUnknown = 255;
// Raw DEFLATE: the GZIP header and trailer are written here, since zlib's own GZIP header would carry
// XFL 2 at level 9 and no comment.
constexpr int rawDeflateWindowBits = -15;
// zlib's GZIP decoding (header checked, CRC-32 and length verified).
constexpr int gzipWindowBits = 15 + 16;
constexpr std::size_t compressorOutputSize = 16 * 1024;
constexpr std::size_t readBlockSize = 4096;

// GZIP stores its numbers lowest byte first: 0x12345678 is appended as 78 56 34 12.
void AppendLittleEndian(Bytes& stream, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        stream.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// GZIP has 32 bits for the time. A clock failure, reported as -1, becomes 0, which the format
// reads as no time stamp; times past the range stay at the maximum instead of wrapping.
std::uint32_t ModificationTime() {
    const std::time_t now = std::time(nullptr);
    return now < 0 ? 0
                   : static_cast<std::uint32_t>(
                         std::min<std::time_t>(now, std::numeric_limits<std::uint32_t>::max()));
}

// zlib counts bytes in uInt, which can be narrower than size_t, so longer data is handed over in
// pieces of at most this size.
uInt ChunkSize(std::size_t size) {
    return static_cast<uInt>(std::min<std::size_t>(size, std::numeric_limits<uInt>::max()));
}

struct Deflater {
    z_stream stream{};
    Deflater() {
        if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, rawDeflateWindowBits, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK) {
            throw RecordCodecError("the compressor could not start");
        }
    }
    ~Deflater() { deflateEnd(&stream); }
    // Copying is ruled out because two objects would end the same zlib state.
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // Input must fit in uInt; ZipStream ensures it by limiting bufferSize. Compressor state
    // carries over between calls, so the pieces form a single DEFLATE stream, and a call may
    // append nothing while zlib is still gathering data.
    void Write(std::span<const std::uint8_t> input, int flush, Bytes& output) {
        stream.next_in = const_cast<Bytef*>(input.data());
        stream.avail_in = static_cast<uInt>(input.size());
        std::array<std::uint8_t, compressorOutputSize> buffer;
        int status = Z_OK;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) {
                throw RecordCodecError("the compressor failed");
            }
            // A full buffer means more output may be waiting, so the loop runs again. With 40000
            // bytes pending, the rounds yield 16384, 16384 and 7232, and the room left in the last
            // one ends the loop. When finishing, it also waits for Z_STREAM_END, which marks the
            // final block as written.
            output.insert(output.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }
};

struct Inflater {
    z_stream stream{};
    Inflater() {
        if (inflateInit2(&stream, gzipWindowBits) != Z_OK) {
            throw RecordCodecError("the decompressor could not start");
        }
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

} // namespace

void ZipStream(Bytes& stream, std::size_t bufferSize) {
    // A zero step would keep the feeding loop below at the same offset forever. The check comes
    // before the move, so the caller's data is still intact when this throws.
    if (bufferSize == 0) {
        throw std::invalid_argument("bufferSize");
    }
    bufferSize = std::min<std::size_t>(bufferSize, std::numeric_limits<uInt>::max());
    const Bytes copy = std::move(stream);
    // A moved-from vector has no guaranteed content, so it is cleared before the header goes in.
    // From here on the input lives in the copy, and a failure leaves the stream with just the part
    // written so far.
    stream.clear();

    const std::string comment = SerializationExtensions::GetMD5asBase64(copy);
    stream.insert(stream.end(), {0x1F, 0x8B, Z_DEFLATED, flagComment});
    AppendLittleEndian(stream, ModificationTime());
    stream.push_back(0); // XFL
    stream.push_back(operatingSystemUnknown);
    stream.insert(stream.end(), comment.begin(), comment.end());
    // The zero byte ends the comment; the compressed data starts right after it.
    stream.push_back(0);

    Deflater deflater;
    const std::span<const std::uint8_t> input(copy);
    // 5000 bytes with a bufferSize of 2048 go in as 2048, 2048 and 904. Empty input skips the
    // loop, and the finishing call still produces a valid empty stream.
    for (std::size_t offset = 0; offset < input.size(); offset += bufferSize) {
        deflater.Write(input.subspan(offset, std::min(bufferSize, input.size() - offset)), Z_NO_FLUSH,
                       stream);
    }
    deflater.Write({}, Z_FINISH, stream);

    // The trailer's checksum covers the uncompressed bytes; this first call gives the starting
    // value.
    uLong checksum = crc32(0L, Z_NULL, 0);
    for (std::size_t offset = 0; offset < copy.size(); offset += std::numeric_limits<uInt>::max()) {
        checksum = crc32(checksum, copy.data() + offset, ChunkSize(copy.size() - offset));
    }
    AppendLittleEndian(stream, static_cast<std::uint32_t>(checksum));
    AppendLittleEndian(stream, static_cast<std::uint32_t>(copy.size())); // ISIZE is the length modulo 2^32
}

void HandeCompression(bool compress, Bytes& stream) {
    if (compress) {
        ZipStream(stream, 2048);
    }
}

// Output is appended to, so the bytes must not be a view into it: growing the vector could move
// the storage they point to.
void HandleDecompression(bool compressed, std::span<const std::uint8_t> bytes, Bytes& output) {
    if (compressed) {
        UnzipBytes(output, bytes);
    } else {
        output.insert(output.end(), bytes.begin(), bytes.end());
    }
}

void UnzipBytes(Bytes& output, std::span<const std::uint8_t> bytes) {
    UnzipStream(output, bytes);
}

void UnzipStream(Bytes& output, std::span<const std::uint8_t> input) {
    Inflater inflater;
    // Content already in the output does not count towards the size limit.
    const std::size_t startSize = output.size();
    std::size_t consumed = 0;
    std::array<std::uint8_t, readBlockSize> block;
    for (;;) {
        // New input is handed over once zlib has used up the previous piece; replacing it sooner
        // would lose the unread rest.
        if (inflater.stream.avail_in == 0 && consumed < input.size()) {
            inflater.stream.next_in = const_cast<Bytef*>(input.data() + consumed);
            inflater.stream.avail_in = ChunkSize(input.size() - consumed);
            consumed += inflater.stream.avail_in;
        }
        inflater.stream.next_out = block.data();
        inflater.stream.avail_out = static_cast<uInt>(block.size());
        const int status = inflate(&inflater.stream, Z_NO_FLUSH);
        const std::size_t produced = block.size() - inflater.stream.avail_out;
        // Checked before appending, so this call adds no more than the limit; exactly the limit is
        // accepted. On any failure, blocks appended earlier remain in the output.
        if (output.size() - startSize + produced > maximumDecompressedSize) {
            throw RecordCodecError("the compressed data unpacks to more than the largest record allowed");
        }
        output.insert(output.end(), block.data(), block.data() + produced);
        // zlib reports the end after the checksum and length have matched. Input beyond this
        // member is ignored.
        if (status == Z_STREAM_END) {
            return;
        }
        // Z_BUF_ERROR means no progress was possible. With all input used up, the member is cut
        // short; empty input ends here on the first pass.
        if (status == Z_BUF_ERROR && inflater.stream.avail_in == 0 && consumed == input.size()) {
            throw RecordCodecError("the compressed data ends early");
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            throw RecordCodecError("the compressed data is damaged");
        }
    }
}

} // namespace floorbound::ZipUtility
