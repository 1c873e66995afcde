#pragma once

#include <stdexcept>

namespace floorbound {

// A record, a layer or a text that cannot be encoded or decoded. Raised inside the codec and caught by
// its entry points, which turn it into a default value or a logged message.
class RecordCodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace floorbound
