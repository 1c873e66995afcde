#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace floorbound {

class GameController;

// The operations the cheat menu's authored buttons call on the running game, each with the amount
// authored on this component (one object per amount the menu offers).
class CheatActions : public Component {
public:
    int coins = 1000;
    // Levels added to each kind of permanent upgrade.
    int permanentUpgradeLevels = 1;
    int floor = 10;
    // The weapon's modifier that AddModifier adds (or raises by one level), by id ("BounceModifier").
    std::string modifierId;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("coins", coins);
        visit("permanentUpgradeLevels", permanentUpgradeLevels);
        visit("floor", floor);
        visit("modifierId", modifierId);
    }

    static void RegisterOperations();

    // Into the purse, as an ended run pays.
    void AddCoins();
    void AddPermanentUpgradeLevels();
    void AddModifier();
    void KillAllEnemies();
    // Clears the room and sends the character through its gateway into `floor`.
    void GoToFloor();
    // The first-time tutorial comes again at the next run.
    void ResetTutorial();
    void GodModeOn();
    void GodModeOff();
    bool GodMode() const { return godMode; }

    void Update() override;

private:
    bool godMode = false;
    GameController* Game() const;
};

} // namespace floorbound
