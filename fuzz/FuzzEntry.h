#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace floorbound::fuzzing {

// A broken promise is a finding like a crash: libFuzzer keeps the input that caused it.
inline int Report(const std::optional<std::string>& failure) {
    if (failure) {
        std::fprintf(stderr, "broken promise: %s\n", failure->c_str());
        std::abort();
    }
    return 0;
}

} // namespace floorbound::fuzzing
