/*
 * Keeps a pool of pointers into the authored upgrade list, draws offers from it by weight and
 * applies the one chosen. ResetUpgrades refills the pool and writes the rarity weights onto the
 * upgrades; GetUpgrades reads both without changing the pool, and UpgradeSelected takes one-time
 * upgrades out and passes the effect to the weapon or the player controller. As the pool holds
 * addresses, the authored list must not be resized while the pool is in use.
 */
#include "game/upgrades/UpgradeController.h"

#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerInstance.h"
#include "game/combat/ProjectileController.h"
#include "game/run/GameloopController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace floorbound {

namespace {

// Walks `candidates` with a draw r in [0, sum of weights]: the first whose weight is above what is left
// of r. A draw at the very top passes every candidate; it then falls to the last one with weight, so
// the walk always gives an upgrade while any has weight. End when none has.
std::vector<UpgradeSetting*>::iterator Walk(std::vector<UpgradeSetting*>& candidates, float draw) {
    // With weights 5, 0, 3, a draw of 6 leaves 1 after the first, skips the second and picks the
    // third. A draw of 8 passes all of them and falls back to the third.
    auto lastWeighted = candidates.end();
    for (auto candidate = candidates.begin(); candidate != candidates.end(); ++candidate) {
        const float weight = (*candidate)->weight;
        if (!(weight > 0)) {
            continue;
        }
        if (draw < weight) {
            return candidate;
        }
        draw -= weight;
        lastWeighted = candidate;
    }
    return lastWeighted;
}

// Negative weights count as 0 because Walk skips them; the draw range has to match what Walk can
// use up.
float TotalWeight(const std::vector<UpgradeSetting*>& upgrades) {
    float total = 0;
    for (const UpgradeSetting* upgrade : upgrades) {
        total += std::max(upgrade->weight, 0.0f);
    }
    return total;
}

} // namespace

void UpgradeController::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["upgradesChosen"] = upgradesChosen;
        nlohmann::json counts = nlohmann::json::object();
        for (const auto& [rarity, count] : amountPerRarity) {
            counts[std::string(EnumName(rarity))] = count;
        }
        dump["amountPerRarity"] = counts;
    });
}

void UpgradeController::OnInitialize() {
    if (upgradeGameSettings) {
        // Comes before ResetUpgrades, which reads these weights through GetWeight.
        upgradeGameSettings->RebuildRarityWeights();
    }
    ResetUpgrades();
    GameloopController* gameloop = gameloopController.Get();
    // Already listening to this run loop, or there is none now and was none before; adding the
    // listeners again would run them twice per event.
    if (gameloop == listenedGameloop.Get()) {
        return;
    }
    if (GameloopController* previous = listenedGameloop.Get()) {
        previous->OnRunStart.RemoveListener(runStartListener);
        previous->OnRunEnd.RemoveListener(runEndListener);
    }
    listenedGameloop = Ref<GameloopController>(gameloop);
    if (gameloop) {
        // The pool refills at the run's end, but the tallies last until the next start, so a state
        // dump between runs still shows them.
        runEndListener = gameloop->OnRunEnd.AddListener(*this, [this](bool) { ResetUpgrades(); });
        runStartListener = gameloop->OnRunStart.AddListener(*this, [this] {
            amountPerRarity.clear();
            upgradesChosen.clear();
        });
    }
}

std::vector<UpgradeSetting>* UpgradeController::Upgrades() const {
    return upgradeSettings ? &upgradeSettings->upgrades : nullptr;
}

void UpgradeController::ResetUpgrades() {
    availableUpgrades.clear();
    std::vector<UpgradeSetting>* upgrades = Upgrades();
    if (!upgrades) {
        DevLog::LogError("UpgradeController on {0}: no upgradeSettings; no upgrade will be offered",
                         Object().Path());
        return;
    }
    for (UpgradeSetting& upgrade : *upgrades) {
        // Written into the authored upgrade itself. Without game settings each weight is 0, and
        // GetUpgrades then finds nothing to draw.
        upgrade.weight = upgradeGameSettings ? upgradeGameSettings->GetWeight(upgrade.upgradeRarity) : 0;
        availableUpgrades.push_back(&upgrade);
    }
}

// The title must match exactly; with a repeated title the first upgrade wins.
UpgradeSetting* UpgradeController::OverrideUpgrade() const {
    if (std::vector<UpgradeSetting>* upgrades = Upgrades()) {
        for (UpgradeSetting& upgrade : *upgrades) {
            if (upgrade.title == overrideUpgrade) {
                return &upgrade;
            }
        }
    }
    DevLog::LogError("UpgradeController: forceOverride names \"{0}\", which no upgrade is titled",
                     overrideUpgrade);
    return nullptr;
}

std::vector<UpgradeSetting*> UpgradeController::GetUpgrades(int amount, bool unique) {
    std::vector<UpgradeSetting*> picks;
    if (amount <= 0) {
        return picks;
    }
    if (forceOverride) {
        if (UpgradeSetting* upgrade = OverrideUpgrade()) {
            // The same pointer `amount` times, even for a unique draw. The pool is bypassed, so a
            // one-time upgrade already taken can still come up.
            picks.assign(static_cast<std::size_t>(amount), upgrade);
        }
        return picks;
    }
    Random& random = RandomSource();
    if (unique) {
        // Picks are erased from a copy, so upgrades merely offered stay in the pool for later
        // offers.
        std::vector<UpgradeSetting*> candidates = availableUpgrades;
        for (int place = 0; place < amount; ++place) {
            // Summed again after each removal: with weights 5, 3, 2 and the first picked, the next
            // draw spans 0 to 5.
            const float total = TotalWeight(candidates);
            if (!(total > 0)) {
                break;
            }
            const auto pick = Walk(candidates, random.Range(0.0f, total));
            picks.push_back(*pick);
            candidates.erase(pick);
        }
        return picks;
    }
    const float total = TotalWeight(availableUpgrades);
    if (!(total > 0)) {
        return picks;
    }
    for (int place = 0; place < amount; ++place) {
        // A total above 0 means some upgrade has weight, so Walk can't return end here.
        picks.push_back(*Walk(availableUpgrades, random.Range(0.0f, total)));
    }
    return picks;
}

void UpgradeController::UpgradeSelected(UpgradeSetting& upgrade) {
    if (upgrade.oneTime) {
        // Matches by address, so `upgrade` has to be the element the pool points at; a copy would
        // remove nothing.
        std::erase(availableUpgrades, &upgrade);
    }
    PlayerInstance* character = playerController ? playerController->Player() : nullptr;
    switch (upgrade.upgradeType) {
    case UpgradeType::Projectile:
        if (projectileController) {
            projectileController->AddModifiers(upgrade.GetModifiers());
        }
        break;
    case UpgradeType::PlayerHealth:
        if (character) {
            character->UpgradeHealth(-1, true);
        }
        break;
    case UpgradeType::PlayerHeal:
        if (character) {
            character->Heal();
        }
        break;
    case UpgradeType::PlayerLifesteal:
        if (playerController) {
            playerController->UpgradePlayerLifesteal(upgrade.lifeStealIncreasePerLevel);
        }
        break;
    case UpgradeType::PlayerCoinBoost:
        if (playerController) {
            playerController->UpgradePlayerCoinMultiplier(upgrade.coinBonusIncrement);
        }
        break;
    case UpgradeType::SecondChance:
        if (playerController) {
            playerController->GiveSecondChance();
        }
        break;
    }
    // A rarity's count starts from 0 at its first choice.
    amountPerRarity[upgrade.upgradeRarity] += 1;
    upgradesChosen.push_back(upgrade.title);
}

Random& UpgradeController::RandomSource() {
    if (Random* shared = GetScene().Services().random) {
        return *shared;
    }
    return ownRandom;
}

} // namespace floorbound
