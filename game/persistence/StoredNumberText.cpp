/*
 * Converts save-store numbers to and from text through ScalarText, trying the culture-independent
 * form before the device's own.
 */
#include "game/persistence/StoredNumberText.h"

#include "game/persistence/ScalarText.h"

namespace floorbound::StoredNumberText {

std::string FormatFloat(float value) {
    return ScalarText::FormatFloat(value);
}

std::optional<float> ParseFloat(std::string_view text, const NumberFormat& deviceFormat) {
    float value = 0;
    if (ScalarText::ParseFloat(text, value)) {
        return value;
    }
    const std::string& separator = deviceFormat.decimalSeparator;
    // An empty separator would match at position 0 and turn "12" into ".12"; "." would only repeat
    // the parse that just failed.
    const std::size_t found =
        separator.empty() || separator == "." ? std::string_view::npos : text.find(separator);
    if (found == std::string_view::npos) {
        return std::nullopt;
    }
    std::string invariant(text);
    // The count-and-character form: GCC 12 reports a false overlap (-Wrestrict) for a string literal.
    invariant.replace(found, separator.size(), 1, '.');
    // Only the first separator was replaced: with ",", "1,5" is retried as "1.5", while "1,2,5"
    // becomes "1.2,5".
    if (ScalarText::ParseFloat(invariant, value)) {
        return value;
    }
    return std::nullopt;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    if (ScalarText::ParseInteger(text, value)) {
        return value;
    }
    return std::nullopt;
}

} // namespace floorbound::StoredNumberText
