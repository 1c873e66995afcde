#pragma once

#include "engine/content/ContentReferences.h"
#include "game/behaviours/PersistedGameBehaviour.h"
#include "game/economy/PermanentUpgradeSave.h"
#include "game/economy/PermanentUpgradeSettings.h"
#include "game/economy/PermanentUpgradeType.h"

#include <string>

namespace floorbound {

// Owns the permanent upgrade levels, one record in the save game under "PERMANENTUPGRADES", and reports
// each kind's level and value through OnUpgrade: all four when the record loads and at every run start
// (ForceUpdate), one after each purchase.
class PermanentUpgradeController : public PersistedGameBehaviour<PermanentUpgradeSave> {
public:
    // Run-time state.
    // The formulas: the game settings' own, handed by the game controller before initialisation.
    SettingsRef<PermanentUpgradeSettings> settings;
    // A kind, its level and its value at that level.
    PermanentUpgradeEvent OnUpgrade;

    std::string PersistedFieldName() const override { return "PERMANENTUPGRADES"; }
    void TestSaveLoad() override {}

    // Adds the levels to the headless state dump.
    void Awake() override;
    void OnInitialize() override;
    // The stored record or a fresh one, then ForceUpdate; true when a stored record was found.
    bool LoadData() override;

    const SerializableDictionary<PermanentUpgradeType, int>& PermanentUpgrades() const {
        return state.permanentUpgrades;
    }
    void PermanentUpgrades(SerializableDictionary<PermanentUpgradeType, int> value);
    int Upgraded() const { return state.upgraded; }
    void Upgraded(int value);

    // Adds missing kinds at level 1, then reports all four kinds in value order.
    void ForceUpdate();
    // The value of the kind's current level.
    int ProcessUpgrade(PermanentUpgradeType kind);
    // The kind's level; 1 when the record has none.
    int GetCurrentLevel(PermanentUpgradeType kind);
    // One level more for the kind (2 for a kind the record lacks), counted as a purchase, reported.
    void AddLevel(PermanentUpgradeType kind);
    // Sets the kind's level, counted as a purchase, reported.
    void SetLevel(PermanentUpgradeType kind, int level);
    int GetAmountUpgraded() const { return state.upgraded; }

    // The formulas in use; defaults when no settings are in place.
    const PermanentUpgradeSettings& Settings() const;
};

} // namespace floorbound
