#pragma once

#include "game/persistence/Bytes.h"
#include "game/persistence/CipherKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

class PreferencesStore;

// The cipher key of the encrypted save store, kept scrambled: the key text form combined byte by byte
// (exclusive-or) with the ASCII bytes of a scrambling text, repeated. Nothing here logs key material.
namespace DeviceStorage {

// The key in use, shared by every encrypted store of the process; none until a key loaded.
inline std::optional<CipherKey> encryption;

// The cipher key the Base64 text `key` unscrambles to with `unique`; none when `key` is empty, not
// Base64, or does not unscramble to a key text form. Changes nothing.
std::optional<CipherKey> Unscramble(std::string_view key, std::string_view unique);
// Unscrambles the Base64 text `key` with `unique` and makes it the key in use. False, with no key in use,
// when `key` is empty, not Base64, or does not unscramble to a key text form.
bool LoadData(std::string_view key, std::string_view unique);
// Exclusive-or of `bytes`, in place, with the ASCII bytes of `unique` repeated (characters outside
// ASCII count as "?"); an empty `unique` leaves them as they are.
void Reset(Bytes& bytes, std::string_view unique);
// A new cipher key becomes the key in use; returns its key text form scrambled with `unique`.
Bytes GenerateKey(std::string_view unique);

// The per-device variant: the scrambled key kept under `keyName` in the preferences store, with the
// device identifier as the scrambling text; a new key is made and stored there when none loads. False
// when a new key had to be made.
bool LoadData(std::string_view keyName, PreferencesStore& preferences, std::string_view deviceIdentifier);
// `deviceIdentifier`, unless it is shorter than 4 characters, "n/a" or a known placeholder; then a new
// random identifier (not kept, so different at every call).
std::string GetUniqueID(std::string_view deviceIdentifier);
// 16 random numbers from 0 to 254, each as two uppercase hexadecimal digits.
std::string GenerateUniqueID();

} // namespace DeviceStorage

} // namespace floorbound
