/*
 * Keeps a level for each permanent upgrade and a count of upgrades made, and announces levels with
 * their computed values through OnUpgrade. Initialising loads the record, and ForceUpdate then
 * completes it and announces each kind. AddLevel and SetLevel write the record first and announce
 * afterwards, because ProcessUpgrade reads the level back from it.
 */
#include "game/economy/PermanentUpgradeController.h"

#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace floorbound {

namespace {

// The state dump and ForceUpdate walk this list; a kind left out would be neither dumped nor
// announced after loading.
constexpr PermanentUpgradeType AllKinds[] = {PermanentUpgradeType::Health, PermanentUpgradeType::Damage,
                                             PermanentUpgradeType::FireRate, PermanentUpgradeType::Coins};

} // namespace

void PermanentUpgradeController::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        nlohmann::json levels = nlohmann::json::object();
        for (const PermanentUpgradeType kind : AllKinds) {
            // Looked up with find so that taking a dump adds no entries to the record; an absent
            // kind is shown as level 1.
            const auto found = state.permanentUpgrades.find(kind);
            levels[std::string(EnumName(kind))] = found == state.permanentUpgrades.end() ? 1 : found->second;
        }
        dump["permanentUpgrades"] = std::move(levels);
        dump["permanentUpgradesBought"] = state.upgraded;
    });
}

void PermanentUpgradeController::OnInitialize() {
    if (!settings) {
        DevLog::LogError(
            "PermanentUpgradeController on {0}: the game settings name no permanentUpgradeSettings; "
            "every upgrade uses the default formula",
            Object().Path());
    }
    LoadData();
}

bool PermanentUpgradeController::LoadData() {
    const bool stored = PersistedGameBehaviour<PermanentUpgradeSave>::LoadData();
    // Has to follow the load, so that the levels announced are the loaded ones.
    ForceUpdate();
    return stored;
}

// Replaces the levels without announcing them; ForceUpdate does that and fills in kinds the new
// dictionary lacks.
void PermanentUpgradeController::PermanentUpgrades(SerializableDictionary<PermanentUpgradeType, int> value) {
    state.permanentUpgrades = std::move(value);
    SetDirty();
}

void PermanentUpgradeController::Upgraded(int value) {
    state.upgraded = value;
    SetDirty();
}

void PermanentUpgradeController::ForceUpdate() {
    for (const PermanentUpgradeType kind : AllKinds) {
        // emplace inserts only when the kind is absent, so a stored level is kept and a missing
        // one becomes 1.
        if (state.permanentUpgrades.emplace(kind, 1).second) {
            SetDirty();
        }
        const int level = state.permanentUpgrades.at(kind);
        OnUpgrade.Invoke(kind, level, ProcessUpgrade(kind));
    }
}

int PermanentUpgradeController::ProcessUpgrade(PermanentUpgradeType kind) {
    const int level = GetCurrentLevel(kind);
    SetDirty();
    // The level is turned into a value by the kind's own settings, or by the defaults when no
    // settings were given.
    return Settings().GetSettings(kind).GetCurrentValue(level);
}

int PermanentUpgradeController::GetCurrentLevel(PermanentUpgradeType kind) {
    SetDirty();
    const auto found = state.permanentUpgrades.find(kind);
    return found == state.permanentUpgrades.end() ? 1 : found->second;
}

void PermanentUpgradeController::AddLevel(PermanentUpgradeType kind) {
    SetDirty();
    // A kind the record lacks is implicitly at level 1.
    const int level = state.permanentUpgrades.emplace(kind, 1).first->second + 1;
    // For a kind the record lacked, 1 was just inserted, so its first added level stores 2.
    state.permanentUpgrades.insert_or_assign(kind, level);
    state.upgraded += 1;
    OnUpgrade.Invoke(kind, level, ProcessUpgrade(kind));
}

// Stores the level as given, with no range check. The call counts as one upgrade however far it
// jumps: going from 1 to 5 adds 1 to the count.
void PermanentUpgradeController::SetLevel(PermanentUpgradeType kind, int level) {
    SetDirty();
    state.permanentUpgrades.insert_or_assign(kind, level);
    state.upgraded += 1;
    OnUpgrade.Invoke(kind, level, ProcessUpgrade(kind));
}

const PermanentUpgradeSettings& PermanentUpgradeController::Settings() const {
    // Static so that the returned reference stays valid after the call.
    static const PermanentUpgradeSettings defaults;
    return settings ? *settings : defaults;
}

} // namespace floorbound
