#pragma once

#include "game/persistence/Bytes.h"
#include "game/persistence/CipherKey.h"

#include <cstdint>
#include <optional>
#include <span>

namespace floorbound {

// The cipher layer of encoded records: AES in CBC mode with PKCS#7 padding, with the key's own IV. The
// ciphertext is all that is written (no IV, length or header). Nothing here logs key material.
namespace AESEncryptor {

// A new cipher key: 32 cryptographically random key bytes (AES-256) and a 16-byte random IV.
CipherKey GenerateSymmetricKey();
// The ciphertext, 1 to 16 bytes longer than `bytes` and a multiple of 16. Raises RecordCodecError for a
// key that is not 16, 24 or 32 bytes or an IV that is not 16.
Bytes Encrypt(std::span<const std::uint8_t> bytes, const CipherKey& key);
// The plaintext without its padding; `bytes` unchanged when there is no key. A wrong key or damaged
// ciphertext raises RecordCodecError.
Bytes Decrypt(std::span<const std::uint8_t> bytes, const CipherKey* key);
// Replaces the stream's content by its ciphertext; nothing when there is no key.
void EncryptStream(Bytes& stream, const CipherKey* key);
// The key text form: Base64 of the key, "|", Base64 of the IV, as UTF-8 (69 bytes for a generated key).
Bytes GetRijndaelBytes(const CipherKey& key);
// Reads the key text form; no key when the text is not one (no "|", bad Base64, wrong lengths).
std::optional<CipherKey> GetRijndaelKey(std::span<const std::uint8_t> bytes);

} // namespace AESEncryptor

} // namespace floorbound
