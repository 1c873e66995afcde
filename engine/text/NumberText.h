#pragma once

#include "engine/text/FormatArgument.h"
#include "engine/text/NumberFormat.h"

#include <string>
#include <string_view>

namespace floorbound {

// Number formats of composite formatting. `formatString` is empty (the plain form) or one letter with up
// to two digits of precision: "F" fixed decimals (default 2), "N" the same with grouped thousands, "D"
// at least that many digits (integers only), "X"/"x" hexadecimal (integers only). Each returns false and
// appends nothing when the format does not apply to the number.
//
// Floating-point values are rounded from their shortest round-trip decimal text (the digits that read
// back to the same float or double), half away from zero on that text: 2.675 with "F2" is 2.68 and 0.125
// is 0.13, although neither is exactly representable. A value that rounds to zero shows no minus sign.
// The plain form of a float or double is that shortest text, written with an exponent ("1E+15",
// "1E-05") when its decimal exponent is 15 or more, or below -4.

bool AppendNumber(std::string& text, const IntegerValue& value, std::string_view formatString,
                  const NumberFormat& numberFormat);
bool AppendNumber(std::string& text, float value, std::string_view formatString,
                  const NumberFormat& numberFormat);
bool AppendNumber(std::string& text, double value, std::string_view formatString,
                  const NumberFormat& numberFormat);

} // namespace floorbound
