#pragma once

#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/UIGameBehaviour.h"

namespace floorbound {

// Complete wherever the interface is loaded or its widgets are used: include game/ui/InGameUI.h there.
class InGameUI;

// Holds the top interface components and initialises them with the game: the in-game interface, the
// main menu and the fade overlay, in that order, each when present. The tutorial interface is read by
// the tutorial flow and initialised by it.
class UIController : public GameBehaviour {
public:
    Ref<InGameUI> inGameUI;
    Ref<UIGameBehaviour> mainMenuUI;
    Ref<UIGameBehaviour> fadeUI;
    Ref<UIGameBehaviour> tutorial;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("inGameUI", inGameUI);
        visit("mainMenuUI", mainMenuUI);
        visit("fadeUI", fadeUI);
        visit("tutorial", tutorial);
    }

    void OnInitialize() override;
};

} // namespace floorbound
