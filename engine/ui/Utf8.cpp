/*
 * Walks UTF-8 text by character: CharacterLength sizes one from its lead byte, and the other two
 * functions repeat it from offset 0.
 */
#include "engine/ui/Utf8.h"

namespace floorbound {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t CharacterLength(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[offset]);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte matches no pattern and counts as 1.
    const std::size_t expected = lead < 0x80           ? 1
                                 : (lead >> 5) == 0x6  ? 2
                                 : (lead >> 4) == 0xE  ? 3
                                 : (lead >> 3) == 0x1E ? 4
                                                       : 1;
    std::size_t length = 1;
    // Stops early at the end of the text or at a byte that does not continue the character, so the
    // next character is not swallowed.
    while (length < expected && offset + length < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[offset + length]))) {
        ++length;
    }
    return length;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); offset += CharacterLength(text, offset)) {
        ++count;
    }
    return count;
}

std::size_t PreviousCharacterStart(std::string_view text, std::size_t end) {
    if (end > text.size()) {
        end = text.size();
    }
    std::size_t start = 0;
    // In "a€" (1 + 3 bytes) an end of 4 visits offsets 0 and 1 and returns 1; so does an end of 3,
    // inside the second character.
    for (std::size_t offset = 0; offset < end; offset += CharacterLength(text, offset)) {
        start = offset;
    }
    return start;
}

} // namespace floorbound
