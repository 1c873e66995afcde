/*
 * Turns one fuzz input into a save map and checks that the map survives being written and read
 * again. The first byte selects the layer at which the remaining bytes enter the decoder, so inner
 * layers can be reached without first producing valid outer ones. Input that does not decode
 * counts as handled; only a decoded map goes on to RoundTrip, with the compression and cipher
 * settings it was read with.
 */
#include "fuzz/FuzzChecks.h"
#include "fuzz/RoundTrip.h"
#include "game/persistence/AESEncryptor.h"
#include "game/persistence/CustomSaveHandler.h"

namespace floorbound::fuzzing {

namespace {

using Map = CustomSaveHandler::Map;

// A fixed key, so that a found input reproduces; its value does not matter to the decoder.
const CipherKey& FuzzKey() {
    static const CipherKey key = [] {
        CipherKey made;
        for (std::uint8_t index = 0; index < 32; ++index) {
            made.key.push_back(static_cast<std::uint8_t>(index * 7 + 3));
        }
        for (std::uint8_t index = 0; index < 16; ++index) {
            made.iv.push_back(static_cast<std::uint8_t>(index * 13 + 5));
        }
        return made;
    }();
    return key;
}

enum class BlobLayer : std::uint8_t { base64Text, underTheCipher, compressed, ciphertext, count };

} // namespace

std::optional<std::string> CheckBlob(std::span<const std::uint8_t> input) {
    using namespace SerializationExtensions;
    if (input.empty()) {
        return std::nullopt;
    }
    LogWatch watch;
    // The modulo maps any byte to a real layer: 6 % 4 gives 2, which is compressed.
    const auto layer = static_cast<BlobLayer>(input[0] % static_cast<std::uint8_t>(BlobLayer::count));
    const std::span<const std::uint8_t> body = input.subspan(1);
    const CipherKey* key = &FuzzKey();
    std::optional<Map> decoded;
    switch (layer) {
    case BlobLayer::base64Text: {
        const std::string text(body.begin(), body.end());
        decoded = DeserializeFromBase64<Map>(text, std::nullopt, true, key);
        break;
    }
    case BlobLayer::underTheCipher:
        // Random ciphertext almost never decrypts: encrypting the input reaches the layers below.
        decoded = DeserializeFromByteArray<Map>(AESEncryptor::Encrypt(body, *key), std::nullopt, true, key);
        break;
    // Clearing key also makes RoundTrip below write without a cipher, matching how this layer was
    // read.
    case BlobLayer::compressed:
        // The form of save-slot files: compressed, no cipher.
        key = nullptr;
        decoded = DeserializeFromByteArray<Map>(body, std::nullopt, true, nullptr);
        break;
    case BlobLayer::ciphertext:
        decoded = DeserializeFromByteArray<Map>(body, std::nullopt, true, key);
        break;
    case BlobLayer::count:
        break;
    }
    if (!decoded) {
        return std::nullopt;
    }
    return RoundTrip("save game blob", *decoded, true, key, watch);
}

} // namespace floorbound::fuzzing
