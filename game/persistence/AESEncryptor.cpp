/*
 * Encrypts and decrypts whole byte strings in memory through OpenSSL's EVP interface, and turns
 * keys into text and back. Both directions share one routine, which has the key and IV lengths
 * checked before the cipher reads them. Cipher failures leave as RecordCodecError, while reading a
 * key text turns that error into an empty result.
 */
#include "game/persistence/AESEncryptor.h"

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializationExtensions.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <string_view>

namespace floorbound::AESEncryptor {

namespace {

constexpr std::size_t blockSize = 16;
constexpr std::size_t generatedKeySize = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Picks the AES variant by key length and serves as the length check too: EVP gets key and IV as
// bare pointers, so a short buffer would be read past its end.
const EVP_CIPHER* CipherFor(const CipherKey& key) {
    if (key.iv.size() != blockSize) {
        throw RecordCodecError("the cipher IV is not 16 bytes");
    }
    switch (key.key.size()) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        throw RecordCodecError("the cipher key is not 16, 24 or 32 bytes");
    }
}

// Both directions in one piece; EVP pads and checks PKCS#7 itself.
Bytes Transform(std::span<const std::uint8_t> input, const CipherKey& key, bool encrypt) {
    // EVP takes the length as an int and may write up to one block more than it reads; this limit
    // keeps both the cast and the sum of the written counts within int.
    if (input.size() > INT_MAX - blockSize) {
        throw RecordCodecError("the data is too large for the cipher");
    }
    const CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // CipherFor can throw in the middle of this call; the context is already owned, so it is still
    // freed.
    if (!context || EVP_CipherInit_ex(context.get(), CipherFor(key), nullptr, key.key.data(), key.iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        throw RecordCodecError("the cipher could not start");
    }
    // Padding adds 1 to 16 bytes: 5 bytes become 16, and 16 become 32. One spare block is
    // therefore enough.
    Bytes output(input.size() + blockSize);
    int written = 0;
    int finalWritten = 0;
    // Update holds back an unfinished block, and when decrypting also the last one. Final writes
    // it behind the bytes already there, and on decryption it is the step that rejects bad
    // padding.
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        throw RecordCodecError(encrypt ? "encryption failed"
                                       : "decryption failed: wrong key or damaged data");
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

Bytes RandomBytes(std::size_t count) {
    Bytes bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw RecordCodecError("the random source failed");
    }
    return bytes;
}

} // namespace

CipherKey GenerateSymmetricKey() {
    return CipherKey{RandomBytes(generatedKeySize), RandomBytes(blockSize)};
}

Bytes Encrypt(std::span<const std::uint8_t> bytes, const CipherKey& key) {
    return Transform(bytes, key, true);
}

Bytes Decrypt(std::span<const std::uint8_t> bytes, const CipherKey* key) {
    if (key == nullptr) {
        return Bytes(bytes.begin(), bytes.end());
    }
    return Transform(bytes, *key, false);
}

void EncryptStream(Bytes& stream, const CipherKey* key) {
    if (key != nullptr) {
        stream = Encrypt(stream, *key);
    }
}

Bytes GetRijndaelBytes(const CipherKey& key) {
    // For a generated key, 32 bytes give 44 characters and 16 bytes give 24, which with the
    // separator makes 69.
    const std::string text = SerializationExtensions::ToStringBase64(key.key) + "|" +
                             SerializationExtensions::ToStringBase64(key.iv);
    return Bytes(text.begin(), text.end());
}

std::optional<CipherKey> GetRijndaelKey(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The Base64 alphabet has no "|", so the first one found must be the separator.
    const std::size_t separator = text.find('|');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    // Pieces after a second "|" are ignored.
    const std::string_view keyText = text.substr(0, separator);
    const std::string_view rest = text.substr(separator + 1);
    const std::string_view ivText = rest.substr(0, rest.find('|'));
    try {
        CipherKey key{SerializationExtensions::FromStringBase64(keyText),
                      SerializationExtensions::FromStringBase64(ivText)};
        // Called only for its length checks; a wrong length throws into the handler below, so a
        // returned key always fits the cipher.
        CipherFor(key);
        return key;
    } catch (const RecordCodecError&) {
        return std::nullopt;
    }
}

} // namespace floorbound::AESEncryptor
