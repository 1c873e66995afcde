/*
 * Converts byte arrays to Base64 text and back, digests them with MD5, and moves them to and from
 * files. The record templates use the Base64 and file functions as the outermost layer: last when
 * a record is written, first when it is read. Codec failures raise RecordCodecError and file
 * failures filesystem_error, and nothing is kept between calls.
 */
#include "game/persistence/SerializationExtensions.h"

#include "game/persistence/RecordCodecError.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <memory>
#include <system_error>

namespace floorbound::SerializationExtensions {

namespace {

// "=" is left out on purpose: FromStringBase64 takes off the trailing padding first, so a "="
// anywhere else fails this test.
bool IsBase64Character(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9') || character == '+' || character == '/';
}

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Reads errno, so it must be called right after the failing file call, before anything else can
// overwrite the code.
[[noreturn]] void ThrowFileError(const char* what, const std::filesystem::path& filename) {
    throw std::filesystem::filesystem_error(what, filename, std::error_code(errno, std::generic_category()));
}

} // namespace

Bytes GetMD5(std::span<const std::uint8_t> bytes) {
    // The buffer starts at the largest size a digest can have and is then cut to the length
    // reported, 16 bytes for MD5.
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        throw RecordCodecError("MD5 failed");
    }
    digest.resize(length);
    return digest;
}

std::string GetMD5asBase64(std::span<const std::uint8_t> bytes) {
    return ToStringBase64(GetMD5(bytes));
}

std::string ToStringBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    // EVP_EncodeBlock takes an int length, so long input goes in pieces of whole 3-byte groups.
    constexpr std::size_t pieceSize = 3 * (INT_MAX / 4);
    // Each piece but the last is a multiple of 3 bytes, so "=" can appear only at the very end of
    // the text. A full piece encodes to 4 * (INT_MAX / 4) characters, which still fits the int
    // result.
    for (std::size_t offset = 0; offset < bytes.size(); offset += pieceSize) {
        const std::size_t length = std::min(pieceSize, bytes.size() - offset);
        const std::size_t start = text.size();
        // For 5 bytes this makes room for 4 * 2 + 1 = 9 characters; 8 are reported as written, and
        // the resize below drops the zero before the next piece is appended.
        text.resize(start + 4 * ((length + 2) / 3) + 1); // room for the terminating zero it writes
        const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data() + start),
                                            bytes.data() + offset, static_cast<int>(length));
        text.resize(start + static_cast<std::size_t>(written));
    }
    return text;
}

Bytes FromStringBase64(std::string_view text) {
    // EVP_DecodeBlock skips surrounding whitespace and takes "=" anywhere as a zero digit, so the form
    // is checked here first.
    if (text.size() % 4 != 0 || text.size() > INT_MAX) {
        throw RecordCodecError("the text is not Base64");
    }
    // A text that is not empty has at least 4 characters here, so looking at the last but one is
    // in range.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    for (std::size_t index = 0; index < text.size() - padding; ++index) {
        if (!IsBase64Character(text[index])) {
            throw RecordCodecError("the text is not Base64");
        }
    }
    // Three bytes for every four characters, padding included: "TWE=" decodes to 3 bytes, of which
    // the final resize keeps 2.
    Bytes bytes(text.size() / 4 * 3);
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0) {
        throw RecordCodecError("the text is not Base64");
    }
    // The decoded length counts the padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    return bytes;
}

void WriteAllBytes(const std::filesystem::path& filename, std::span<const std::uint8_t> bytes) {
    const File file(std::fopen(filename.c_str(), "wb"), &std::fclose);
    if (!file) {
        ThrowFileError("cannot create the file", filename);
    }
    // The flush pushes buffered bytes out while a failure can still be raised. An empty span
    // writes 0 of 0 bytes and leaves an empty file.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
        std::fflush(file.get()) != 0) {
        ThrowFileError("cannot write the file", filename);
    }
}

Bytes ReadAllBytes(const std::filesystem::path& filename) {
    const File file(std::fopen(filename.c_str(), "rb"), &std::fclose);
    if (!file) {
        ThrowFileError("cannot open the file", filename);
    }
    Bytes bytes;
    std::uint8_t block[4096];
    std::size_t read = 0;
    // A count of zero means end of file or an error, which the ferror check below tells apart. A
    // 5000-byte file arrives as 4096, then 904, then 0.
    while ((read = std::fread(block, 1, sizeof block, file.get())) > 0) {
        bytes.insert(bytes.end(), block, block + read);
    }
    if (std::ferror(file.get())) {
        ThrowFileError("cannot read the file", filename);
    }
    return bytes;
}

} // namespace floorbound::SerializationExtensions
