#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

// What each fuzz target checks of one input, shared by the libFuzzer targets and by the ordinary tests
// that replay the inputs the fuzzers found. A check returns the broken promise in words, or nothing when
// the input was handled soundly; crashes and undefined behaviour are left to the sanitizers.
namespace floorbound::fuzzing {

// The input as the record XML of each stored record type. Whatever decodes must encode again, and what
// that gives must decode to the same record and encode to the same bytes.
std::optional<std::string> CheckRecord(std::span<const std::uint8_t> input);

// The input as a save game blob, at the layer its first byte picks: Base64 text, the plaintext under
// the cipher, the compressed bytes, or the ciphertext. A map that decodes must come back equal after
// encoding and decoding it again with the same settings.
std::optional<std::string> CheckBlob(std::span<const std::uint8_t> input);

// The input as one content file of a content folder, its first byte picking a settings file, an
// object template or the scene file: loading must end in success or in errors, never in a crash, and
// errors must name the file.
std::optional<std::string> CheckContent(std::span<const std::uint8_t> input);

// The input as an input script: parsing must succeed or fail with an error naming the line, and a
// parsed script must play through without harm.
std::optional<std::string> CheckInputScript(std::span<const std::uint8_t> input);

// A folder of its own for this process's content inputs (made on first use, removed at exit).
const std::filesystem::path& ScratchContentFolder();

} // namespace floorbound::fuzzing
