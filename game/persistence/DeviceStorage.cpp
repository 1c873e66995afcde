/*
 * Turns scrambled key text into the cipher key shared by the process, and makes new keys in the
 * same scrambled form. Loading decodes Base64, undoes the exclusive-or and parses the resulting
 * bytes as a key; generating runs those steps the other way. Both end by setting `encryption`, so
 * a failed load also removes a key that was in use before.
 */
#include "game/persistence/DeviceStorage.h"

#include "engine/services/PreferencesStore.h"
#include "game/persistence/AESEncryptor.h"
#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"

#include <openssl/rand.h>

#include <cstdio>

namespace floorbound::DeviceStorage {

namespace {

// One byte a character, as an ASCII encoder writes it: a character outside ASCII is "?", and one outside
// the basic multilingual plane counts twice, as its two UTF-16 halves would.
Bytes AsciiBytes(std::string_view text) {
    Bytes bytes;
    for (std::size_t index = 0; index < text.size();) {
        const auto lead = static_cast<unsigned char>(text[index]);
        if (lead < 0x80) {
            bytes.push_back(lead);
            ++index;
            continue;
        }
        std::size_t length = 1;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
        }
        // Takes continuation bytes only up to the length the lead byte promises. A sequence cut
        // short still moves on by at least one byte, so the loop ends and the next character is
        // read afresh.
        std::size_t end = index + 1;
        while (end < text.size() && end < index + length &&
               (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        const bool whole = end - index == length;
        bytes.push_back('?');
        if (whole && length == 4) {
            bytes.push_back('?');
        }
        index = end;
    }
    return bytes;
}

constexpr std::string_view placeholderIdentifier = "cd9e459ea708a948d5c2f5a6ca8838cf";

} // namespace

std::optional<CipherKey> Unscramble(std::string_view key, std::string_view unique) {
    if (key.empty()) {
        return std::nullopt;
    }
    Bytes bytes;
    try {
        bytes = SerializationExtensions::FromStringBase64(key);
    } catch (const RecordCodecError&) {
        return std::nullopt;
    }
    if (bytes.empty()) {
        return std::nullopt;
    }
    // Exclusive-or is its own inverse, so the call that scrambles in GenerateKey() also
    // unscrambles here. A wrong `unique` is not noticed at this step; it shows only if the bytes
    // then fail to parse as a key.
    Reset(bytes, unique);
    return AESEncryptor::GetRijndaelKey(bytes);
}

bool LoadData(std::string_view key, std::string_view unique) {
    encryption = Unscramble(key, unique);
    return encryption.has_value();
}

void Reset(Bytes& bytes, std::string_view unique) {
    const Bytes scrambler = AsciiBytes(unique);
    if (scrambler.empty()) {
        return;
    }
    // With a 10-byte scrambler, byte 0 and byte 10 are both combined with scrambler byte 0.
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] ^= scrambler[index % scrambler.size()];
    }
}

Bytes GenerateKey(std::string_view unique) {
    encryption = AESEncryptor::GenerateSymmetricKey();
    Bytes bytes = AESEncryptor::GetRijndaelBytes(*encryption);
    Reset(bytes, unique);
    return bytes;
}

bool LoadData(std::string_view keyName, PreferencesStore& preferences, std::string_view deviceIdentifier) {
    const std::string unique = GetUniqueID(deviceIdentifier);
    if (LoadData(preferences.GetString(keyName, ""), unique)) {
        return true;
    }
    // GenerateKey() has already put the new key in use, so a false result still leaves a working
    // key. The text is only set here; committing the preferences is left to the caller.
    preferences.SetString(keyName, SerializationExtensions::ToStringBase64(GenerateKey(unique)));
    return false;
}

std::string GetUniqueID(std::string_view deviceIdentifier) {
    if (deviceIdentifier.size() < 4 || deviceIdentifier == "n/a" ||
        deviceIdentifier == placeholderIdentifier) {
        return GenerateUniqueID();
    }
    return std::string(deviceIdentifier);
}

std::string GenerateUniqueID() {
    std::string identifier;
    // Each accepted draw adds two characters, so the loop ends at exactly 32 after 16 draws.
    while (identifier.size() < 32) {
        unsigned char draw = 0;
        // A failed draw throws, so no identifier is ever built from the initial zero.
        if (RAND_bytes(&draw, 1) != 1) {
            throw RecordCodecError("the random source failed");
        }
        // 255 is outside the range; drawing again keeps the others equally likely.
        if (draw == 255) {
            continue;
        }
        // Two digits and the terminating null; the padding in the format turns 7 into "07", which
        // keeps the length fixed.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(draw));
        identifier += digits;
    }
    return identifier;
}

} // namespace floorbound::DeviceStorage
