#pragma once

#include "engine/text/NumberFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

// How the encrypted save store keeps numbers as text. Floats are written in the culture-independent
// form, so a save still reads after the device's number format changed; texts written in a device's
// own format (a decimal comma) still read on that device.
namespace StoredNumberText {

// General format with 7 significant digits, or 9 when 7 do not read back to the same value; "." as
// decimal point.
std::string FormatFloat(float value);
// The culture-independent form, else the form of `deviceFormat`; none when neither reads.
std::optional<float> ParseFloat(std::string_view text, const NumberFormat& deviceFormat);
// Decimal, with an optional sign and surrounding whitespace; none when it is not a 32-bit integer.
std::optional<int> ParseInt(std::string_view text);

} // namespace StoredNumberText

} // namespace floorbound
