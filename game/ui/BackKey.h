#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"

#include <string>
#include <vector>

namespace floorbound {

class InGameUI;

// Steps back through a run's interface with a key, as desktop and controller players expect: it closes
// the pause menu's quit confirmation, else resumes from the pause menu, else pauses the run. The
// pause button's own rules apply (no pause during a fade or on the game-over screen).
class BackKey : public GameBehaviour {
public:
    // Authored.
    Ref<InGameUI> inGameUI;
    // Any of these keys steps back.
    std::vector<std::string> keys{"Escape", "Gamepad Start", "Gamepad Back"};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("inGameUI", inGameUI);
        visit("keys", keys);
    }

    void OnInitialize() override {}
    void Update() override;
    void BackPressed();
};

} // namespace floorbound
