#pragma once

#include <string_view>

namespace floorbound {

// The record of the minimal tap-input player.
struct PlayerState {
    static constexpr std::string_view RecordName = "PlayerState";

    int exampleData = 5;

    template <class Visitor> void Fields(Visitor& visit) { visit("exampleData", exampleData); }
};

} // namespace floorbound
