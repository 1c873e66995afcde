#pragma once

#include "game/persistence/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace floorbound {

// The compression layer of encoded records: one GZIP member holding the whole byte string.
namespace ZipUtility {

// No record comes near this; a GZIP member that unpacks to more is refused as damaged, so that a small
// hostile input cannot make decompression allocate without bound.
inline constexpr std::size_t maximumDecompressedSize = 64 * 1024 * 1024;

// Replaces the stream's content by its GZIP form: a header with only a comment (the Base64 MD5 of the
// uncompressed bytes), XFL 0 and OS 255, then DEFLATE at level 9 fed `bufferSize` bytes at a time, then
// the CRC-32 and length. Raises RecordCodecError when the compressor fails.
void ZipStream(Bytes& stream, std::size_t bufferSize);
// ZipStream(stream, 2048) when `compress`, else nothing.
void HandeCompression(bool compress, Bytes& stream);
// Appends the decompressed bytes when `compressed`, else the bytes as they are.
void HandleDecompression(bool compressed, std::span<const std::uint8_t> bytes, Bytes& output);
// Same as UnzipStream; kept for callers that hold bytes rather than a stream.
void UnzipBytes(Bytes& output, std::span<const std::uint8_t> bytes);
// Appends the content of the GZIP member in `input`; raises RecordCodecError when the input is not
// GZIP, is damaged, ends early or unpacks to more than maximumDecompressedSize bytes.
void UnzipStream(Bytes& output, std::span<const std::uint8_t> input);

} // namespace ZipUtility

} // namespace floorbound
