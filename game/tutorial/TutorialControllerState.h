#pragma once

#include "engine/core/Fields.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace floorbound {

// The saved progress of the first-time tutorial. The game never writes `Ignored`.
enum class TutorialState : std::int32_t { NotStarted = 0, Completed = 1, Ignored = 2 };

constexpr auto EnumEntries(TutorialState) {
    return std::array{EnumEntry<TutorialState>{TutorialState::NotStarted, "NotStarted"},
                      EnumEntry<TutorialState>{TutorialState::Completed, "Completed"},
                      EnumEntry<TutorialState>{TutorialState::Ignored, "Ignored"}};
}

// The tutorial's record in the save game, under "TutorialController".
struct TutorialControllerState {
    static constexpr std::string_view RecordName = "TutorialControllerState";

    TutorialState ftueTutorial = TutorialState::NotStarted;

    template <class Visitor> void Fields(Visitor& visit) { visit("ftueTutorial", ftueTutorial); }
};

} // namespace floorbound
