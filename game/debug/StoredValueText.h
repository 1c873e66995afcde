#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

// How the development tools show the save game's values (the save inspector's dump and the cheat
// menu's save game window read it the same way).

// The record XML inside a plain record text (Base64 of record XML, neither compressed nor encrypted),
// byte-order mark included, as the codec wrote it; none for any other text.
std::optional<std::string> RecordXmlOf(std::string_view text);
// A stored value on one line: a stored record as its XML without layout, anything else as it is;
// backslashes, line breaks and tabs written as escapes.
std::string ShownStoredValue(std::string_view value);
// The text on one line: backslashes, line breaks and tabs written as escapes.
std::string OneLine(std::string_view text);

} // namespace floorbound
