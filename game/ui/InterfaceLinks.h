#pragma once

#include "engine/core/Ref.h"
#include "game/audio/AudioController.h"
#include "game/combat/PlayerController.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/PermanentUpgradeController.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/ui/GameFlow.h"
#include "game/upgrades/UpgradeController.h"

namespace floorbound {

class UIController;

// What the interface is handed of the game: the rules it shows and drives, what only the game
// controller can do, and the interface controller's screens. The game sets it on the interface
// controller before each initialisation; every interface component gets it from the one that
// initialises it. Any reference may be empty (a scene without that subsystem).
struct InterfaceLinks {
    Ref<GameFlow> game;
    Ref<LevelController> levelController;
    Ref<GameloopController> gameloopController;
    Ref<CurrencyController> currencies;
    Ref<PermanentUpgradeController> permanentUpgradeController;
    Ref<PlayerController> playerController;
    Ref<UpgradeController> upgradeController;
    // Digits a coin amount shows before it is written short.
    int currencyTruncateLimit = 0;
    // The interface controller whose screens the components open and close.
    Ref<UIController> screens;
    // The start menu's audio switch reads and sets its setting.
    Ref<AudioController> audioController;
};

} // namespace floorbound
