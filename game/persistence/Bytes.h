#pragma once

#include <cstdint>
#include <vector>

namespace floorbound {

// An in-memory byte string: encoded records, their layers and the files they are stored in.
using Bytes = std::vector<std::uint8_t>;

} // namespace floorbound
