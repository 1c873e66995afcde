#pragma once

#include "game/economy/IntCurrency.h"

#include <string_view>

namespace floorbound {

// The whole-number balance stored beside the coins; nothing in the game earns or spends it yet.
class HardCurrency : public IntCurrency {
public:
    void TrackSource(int, std::string_view) override {}
    void TrackSink(int, std::string_view) override {}
};

} // namespace floorbound
