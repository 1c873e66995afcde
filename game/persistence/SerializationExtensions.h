#pragma once

#include "engine/core/DevLog.h"
#include "game/persistence/AESEncryptor.h"
#include "game/persistence/Bytes.h"
#include "game/persistence/CipherKey.h"
#include "game/persistence/XmlUtility.h"
#include "game/persistence/ZipUtility.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

// Encoded records. A record is written as XML (byte-order mark first), optionally compressed
// (ZipUtility), then optionally encrypted (AESEncryptor), and kept as raw bytes or as Base64 text. The
// encoding carries no marker of its layers: the reader is told the same two settings the writer used.
// `key` is a cipher key or nullptr for no encryption.
//
// Encoding failures are logged and give an empty result. Decoding never throws (except for file errors)
// and logs nothing: whatever does not decode gives the default, or no record.

namespace floorbound {

namespace SerializationExtensions {

// The 16-byte MD5 digest of the whole array.
Bytes GetMD5(std::span<const std::uint8_t> bytes);
// Base64 of the MD5 digest: 24 characters ending "==".
std::string GetMD5asBase64(std::span<const std::uint8_t> bytes);
// Standard Base64: RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks.
std::string ToStringBase64(std::span<const std::uint8_t> bytes);
// Reads standard Base64; raises RecordCodecError for text that is not exactly that form.
Bytes FromStringBase64(std::string_view text);

// Creates or truncates the file and writes `bytes`; raises std::filesystem::filesystem_error.
void WriteAllBytes(const std::filesystem::path& filename, std::span<const std::uint8_t> bytes);
// The whole file; raises std::filesystem::filesystem_error when it is missing or unreadable.
Bytes ReadAllBytes(const std::filesystem::path& filename);

// Appends the encoded record to `stream`; on failure logs "Error on Serialization: " and the error and
// appends nothing.
template <class Record>
void SerializeIntoMem(const Record& obj, Bytes& stream, bool compress, const CipherKey* key) {
    try {
        Bytes work;
        XmlUtility::ObjectToXMLStream(obj, work);
        ZipUtility::HandeCompression(compress, work);
        AESEncryptor::EncryptStream(work, key);
        stream.insert(stream.end(), work.begin(), work.end());
    } catch (const std::exception& error) {
        DevLog::LogError(std::string("Error on Serialization: ") + error.what());
    }
}

// The encoded record; empty when encoding failed.
template <class Record> Bytes SerializeToByteArray(const Record& obj, bool compress, const CipherKey* key) {
    Bytes bytes;
    SerializeIntoMem(obj, bytes, compress, key);
    return bytes;
}

// Base64 of the encoded record; "" when encoding failed.
template <class Record>
std::string SerializeToBase64(const Record& obj, bool compress, const CipherKey* key) {
    return ToStringBase64(SerializeToByteArray(obj, compress, key));
}

// Writes the encoded record to the file (an empty file when encoding failed); file errors raise
// std::filesystem::filesystem_error.
template <class Record>
void SerializeToFile(const Record& obj, const std::filesystem::path& filename, bool compress,
                     const CipherKey* key) {
    WriteAllBytes(filename, SerializeToByteArray(obj, compress, key));
}

// The record read from the bytes, or no record when they do not decode or hold no element with the
// record's root name.
template <class Record>
std::optional<Record> DeserializeFromByteArray(std::span<const std::uint8_t> bytes, std::nullopt_t,
                                               bool compressed, const CipherKey* key) {
    try {
        const Bytes plain = AESEncryptor::Decrypt(bytes, key);
        Bytes xml;
        ZipUtility::HandleDecompression(compressed, plain, xml);
        Record result{};
        if (XmlUtility::DeserializeXML(result, xml)) {
            return result;
        }
    } catch (const std::exception&) {
        // Damaged or foreign data, a wrong key or wrong settings: no record.
    }
    return std::nullopt;
}

// The record read from the bytes, or `defaultValue` when they do not decode.
template <class Record>
Record DeserializeFromByteArray(std::span<const std::uint8_t> bytes, Record defaultValue, bool compressed,
                                const CipherKey* key) {
    std::optional<Record> result = DeserializeFromByteArray<Record>(bytes, std::nullopt, compressed, key);
    return result ? std::move(*result) : std::move(defaultValue);
}

// The record read from Base64 text, or no record when the text is empty, not Base64 or does not decode.
template <class Record>
std::optional<Record> DeserializeFromBase64(std::string_view text, std::nullopt_t, bool compressed,
                                            const CipherKey* key) {
    if (text.empty()) {
        return std::nullopt;
    }
    Bytes bytes;
    try {
        bytes = FromStringBase64(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return DeserializeFromByteArray<Record>(bytes, std::nullopt, compressed, key);
}

// The record read from Base64 text, or `defaultValue` when the text is empty, not Base64 or does not
// decode.
template <class Record>
Record DeserializeFromBase64(std::string_view text, Record defaultValue, bool compressed,
                             const CipherKey* key) {
    std::optional<Record> result = DeserializeFromBase64<Record>(text, std::nullopt, compressed, key);
    return result ? std::move(*result) : std::move(defaultValue);
}

// The record in the file, or no record when it does not decode; a missing or unreadable file raises
// std::filesystem::filesystem_error.
template <class Record>
std::optional<Record> DeserializeFromFile(const std::filesystem::path& filename, bool compressed,
                                          const CipherKey* key) {
    return DeserializeFromByteArray<Record>(ReadAllBytes(filename), std::nullopt, compressed, key);
}

} // namespace SerializationExtensions

} // namespace floorbound
