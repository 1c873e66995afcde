#pragma once

#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/tutorial/UI_Tutorial.h"
#include "game/ui/InterfaceLinks.h"

namespace floorbound {

// Complete wherever the interface is loaded or its widgets are used: include game/ui/InGameUI.h there.
class InGameUI;
class FadeUI;
class MainMenuUI;
class SaveFailedNotice;

// Holds the top interface components and initialises them with the game: the in-game interface, the
// main menu and the fade overlay, in that order, each when present, handing each what it is handed
// of the game. The tutorial interface is read by the tutorial flow and initialised by it.
class UIController : public GameBehaviour {
public:
    Ref<InGameUI> inGameUI;
    Ref<MainMenuUI> mainMenuUI;
    Ref<FadeUI> fadeUI;
    Ref<UI_Tutorial> tutorial;
    Ref<SaveFailedNotice> saveFailedNotice;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("inGameUI", inGameUI);
        visit("mainMenuUI", mainMenuUI);
        visit("fadeUI", fadeUI);
        visit("tutorial", tutorial);
        visit("saveFailedNotice", saveFailedNotice);
    }

    // Handed by the game before each initialisation.
    InterfaceLinks links;

    void OnInitialize() override;
};

} // namespace floorbound
