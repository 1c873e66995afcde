#pragma once

#include "game/behaviours/GameBehaviour.h"

namespace floorbound {

// The operations cheat buttons are usually bound to: wiping the save game, moving the time source's
// clock by days, and the score.
class CheatToolLinks : public GameBehaviour {
public:
    template <class Visitor> void Fields(Visitor&) {}

    static void RegisterOperations();

    // Registers itself with the game controller as a component to initialise with the game.
    void Start() override;
    void OnInitialize() override {}

    // Leaves a fresh save game: every entry of the store is deleted, the empty store is committed and
    // the scene is built again from it, so that nothing held in memory writes the old state back.
    void ResetSavegame();
    void ResetTime();
    // The time offset goes 86400 seconds down (AddDay) or up (RemoveDay).
    void AddDay();
    void RemoveDay();
    // Content passes the value with the call ("argument").
    void SetScore(int value);
    void AddScore(int value);
};

} // namespace floorbound
