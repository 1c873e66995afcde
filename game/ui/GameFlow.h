#pragma once

#include "engine/core/Event.h"

#include <string>

namespace floorbound {

// What only the game controller can do for the interface: start, pause and restart the game, save it,
// and tell the best floor. The game controller implements it.
class GameFlow {
public:
    virtual ~GameFlow() = default;
    // Unpaused and started, with one more run counted.
    virtual void StartGame() = 0;
    // Pauses the game state; the physics stop simulating by themselves.
    virtual void PauseGame() = 0;
    virtual void UnpauseGame() = 0;
    // Re-initialises the game; `resetState` starts a new game state first.
    virtual void Restart(bool resetState) = 0;
    // Writes every changed record and makes both stores durable.
    virtual void SaveData() = 0;
    // The best floor reached, from the save game.
    virtual int HighestFloor() = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsPaused() const = 0;
    // Whether the game started last is the first one ever started.
    virtual bool FirstRun() const = 0;
    // Raised after a save that did not make everything durable, with what failed.
    virtual Event<const std::string&>& SaveFailures() = 0;
};

} // namespace floorbound
