#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/upgrades/UpgradeGameSettings.h"
#include "game/upgrades/UpgradeSettings.h"

#include <map>
#include <string>
#include <vector>

namespace floorbound {

class GameloopController;
class PlayerController;
class ProjectileController;

// The in-run upgrade pool: draws the offers by rarity weight and applies the upgrade chosen. The pool is
// full at every initialisation and run end; one-time upgrades leave it for the rest of a run.
class UpgradeController : public GameBehaviour {
public:
    // Authored.
    SettingsRef<UpgradeSettings> upgradeSettings;
    // While set, every offer is the upgrade titled `overrideUpgrade` only.
    bool forceOverride = false;
    std::string overrideUpgrade;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("upgradeSettings", upgradeSettings);
        visit("forceOverride", forceOverride);
        visit("overrideUpgrade", overrideUpgrade);
    }

    // Handed by the owner before initialisation; each may be missing. The run loop resets the pool at a
    // run end; the weapon takes the modifiers and the player controller the character's upgrades.
    Ref<GameloopController> gameloopController;
    Ref<ProjectileController> projectileController;
    Ref<PlayerController> playerController;
    SettingsRef<UpgradeGameSettings> upgradeGameSettings;

    // Run-time state.
    // The pool of the current run, in authored order.
    std::vector<UpgradeSetting*> availableUpgrades;
    // How many upgrades of each rarity were chosen this run.
    std::map<UpgradeRarity, int> amountPerRarity;
    // The titles chosen this run, in order.
    std::vector<std::string> upgradesChosen;

    // Reports the chosen upgrades in the state dump.
    void Awake() override;
    // Fills the pool and listens to the run loop (once, however often the game restarts).
    void OnInitialize() override;
    // The whole authored pool again, each upgrade weighted by its rarity.
    void ResetUpgrades();
    // Up to `amount` upgrades, by weight. Unique draws never repeat an upgrade and give fewer when fewer
    // than `amount` have weight; draws with repeats give `amount` unless nothing has weight. Never null.
    std::vector<UpgradeSetting*> GetUpgrades(int amount, bool unique);
    // Applies a chosen upgrade and counts it.
    void UpgradeSelected(UpgradeSetting& upgrade);
    // The upgrades the authored settings hold; empty without settings.
    std::vector<UpgradeSetting>* Upgrades() const;

private:
    Random& RandomSource();
    UpgradeSetting* OverrideUpgrade() const;

    // Draws in a scene without a shared random source.
    Random ownRandom;
    Ref<GameloopController> listenedGameloop;
    ListenerId runStartListener = 0;
    ListenerId runEndListener = 0;
};

} // namespace floorbound
