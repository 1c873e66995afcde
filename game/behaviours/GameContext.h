#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace floorbound {

class ArtSettings;
class GameController;
class GameSettings;
class ISaveController;

// The part of the one game controller that every game component may use, whatever its layer: whether a
// game is running, the two stores and the shared settings. The game controller is its only kind; the
// settings and the controller itself are complete only where the game is wired (game/core), so the
// subsystems below are handed what they use instead of reaching through the controller.
class GameContext : public Component {
public:
    // Authored on the controller.
    Ref<ISaveController> preferences;
    // May be the very object of `preferences`; what touches both then touches it once.
    Ref<ISaveController> saveGame;
    Ref<GameSettings> gameSettings;
    Ref<ArtSettings> artSettings;

    // Run-time state. While set, the controller's SaveData does nothing (a scene about to be replaced
    // must not overwrite the save).
    bool blockSaveData = false;

    // The controller this context belongs to, set when the controller wakes.
    Ref<GameController> controller;

    // True when there is no game state, it is not started, or it is paused.
    virtual bool IsNotRunning() const = 0;
    virtual bool IsRunning() const { return !IsNotRunning(); }
};

} // namespace floorbound
