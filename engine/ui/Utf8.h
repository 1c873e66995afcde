#pragma once

#include <cstddef>
#include <string_view>

namespace floorbound {

// Helpers for UTF-8 text as typed and shown by the interface. Malformed bytes count as one character
// each, so no input can make them loop or read past the end.

// The number of characters (code points) in `text`.
std::size_t CharacterCount(std::string_view text);
// The byte length of the character that starts at `offset` (at least 1 while offset < size).
std::size_t CharacterLength(std::string_view text, std::size_t offset);
// The byte offset where the last character before `end` starts (0 when there is none).
std::size_t PreviousCharacterStart(std::string_view text, std::size_t end);

} // namespace floorbound
