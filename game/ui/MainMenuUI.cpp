/*
 * Runs the menu between runs: it fills in the tiles, price and best floor, starts a run from Play,
 * and sells permanent upgrades through a roulette. Opening refreshes what is shown and ends in
 * CheckUpgrade, which stores the price that the Upgrade button later charges. A purchase draws its
 * kind and takes payment first; the Roulette routine then plays the planned bumps and adds the
 * level. While it runs, the rolling flag turns away further presses of Play and Upgrade.
 */
#include "game/ui/MainMenuUI.h"

#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/economy/PermanentUpgradeController.h"
#include "game/ui/CoinCounterUI.h"
#include "game/ui/FadeUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/MainMenuPlayer.h"
#include "game/ui/PermanentUpgradeUI.h"
#include "game/ui/SetTextCore.h"
#include "game/ui/UIController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace floorbound {

namespace {

// The tile index wraps at this count and kinds are cast to and from plain numbers, so the kinds
// have to be numbered 0 to 3 in tile order.
constexpr int KindCount = 4;

} // namespace

// Works out the whole roulette up front from the settings and the drawn kind, without touching the
// screen. With 2 fast cycles, 2 slow cycles and kind 1, there are 8 bumps at minDelay, then target
// is 1 + 8 - 4 = 5. The slow bumps at indexes 0 to 4 fall on tiles 0, 1, 2, 3, 0, and the stop is
// tile 5 % 4 = 1, the drawn kind.
MainMenuUI::RoulettePlan MainMenuUI::PlanRoulette(const PermanentUpgradeSettings& settings,
                                                  PermanentUpgradeType kind) {
    RoulettePlan plan;
    for (int index = 0; index < KindCount * settings.cyclesBeforeSlowdown; ++index) {
        plan.bumps.push_back({index % KindCount, settings.minDelay});
    }
    // The step of the last slow cycle that lands on the drawn tile; fewer than one slow cycle would
    // never reach it, so one is the least.
    const int slowDownCycles = settings.slowDownCycles < 1 ? 1 : settings.slowDownCycles;
    const int target = static_cast<int>(kind) + KindCount * slowDownCycles - KindCount;
    for (int index = 0; index < KindCount * slowDownCycles; ++index) {
        // Tested before the division below: kind 0 with one slow cycle gives target 0, and the
        // loop ends here without a slow bump.
        if (index == target) {
            plan.stopTile = index % KindCount;
            break;
        }
        // The curve is read backwards, from 1 down to 1 / target. For target 5 the inputs are 1,
        // 0.8, 0.6, 0.4 and 0.2, so its left end shapes the last bumps.
        const float slowdown =
            settings.slowdownCurve.Evaluate(1.0f - static_cast<float>(index) / static_cast<float>(target));
        // A curve value of 0 gives minDelay and 1 gives maxDelay; with delays of 0.1 and 0.5, a
        // value of 0.5 gives 0.3 seconds.
        plan.bumps.push_back(
            {index % KindCount, settings.minDelay + (settings.maxDelay - settings.minDelay) * slowdown});
    }
    return plan;
}

void MainMenuUI::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        dump["upgradeCost"] = upgradeCostText ? upgradeCostText->text : "";
        dump["upgradeButtonInteractable"] = upgradeButton && upgradeButton->interactable;
    });
}

void MainMenuUI::OnInitialize() {
    UIElement::OnInitialize();
    if (mainMenuPlayer) {
        // The links are copied before Initialize because the character's OnInitialize reads them.
        mainMenuPlayer->links = links;
        mainMenuPlayer->Initialize(static_cast<GameBehaviour&>(*this));
    }
    for (const Ref<PermanentUpgradeUI>& tile : upgrades) {
        if (tile) {
            tile->links = links;
            tile->Initialize(static_cast<GameBehaviour&>(*this));
        }
    }
    // Initialisation can run again; the flag keeps a single press from being handled twice.
    if (!listening) {
        if (playButton) {
            playButton->onClick.AddListener(*this, [this] { OnPlayButton(); });
        }
        if (upgradeButton) {
            upgradeButton->onClick.AddListener(*this, [this] { OnUpgradeButton(); });
        }
        listening = true;
    }
    if (coinCounter) {
        coinCounter->links = links;
        coinCounter->Initialize(static_cast<GameBehaviour&>(*this));
    }
    // Last, because opening calls Setup on the tiles, which need their links and initialisation
    // first.
    Open();
}

void MainMenuUI::Open() {
    if (links.permanentUpgradeController) {
        PermanentUpgradeController& permanentUpgrades = *links.permanentUpgradeController;
        for (const Ref<PermanentUpgradeUI>& tile : upgrades) {
            if (tile) {
                tile->Setup(permanentUpgrades.GetCurrentLevel(tile->upgradeType),
                            permanentUpgrades.ProcessUpgrade(tile->upgradeType));
            }
        }
    }
    if (highestFloorText && links.game) {
        const int highestFloor = links.game->HighestFloor();
        highestFloorText->SetText(std::to_string(highestFloor));
        highestFloorText->Object().SetActive(highestFloor > 0);
    }
    // The increase labels belong to the last purchase only.
    for (const Ref<SetTextCore>& label : upgradeTexts) {
        // During a roulette the labels are left alone, since the routine hides and shows them
        // itself.
        if (label && !rolling) {
            label->Object().SetActive(false);
        }
    }
    CheckUpgrade();
    UIElement::Open();
}

void MainMenuUI::ShowTitle(bool shown) {
    if (title) {
        title->SetActive(shown);
    }
}

// Has to run again whenever the amount upgraded changes, since the price is computed from it.
// Without currencies the button cannot be pressed.
void MainMenuUI::CheckUpgrade() {
    if (!links.permanentUpgradeController) {
        return;
    }
    PermanentUpgradeController& permanentUpgrades = *links.permanentUpgradeController;
    currentUpgradeCost =
        permanentUpgrades.Settings().GetCurrentUpgradeCost(permanentUpgrades.GetAmountUpgraded());
    if (upgradeCostText) {
        upgradeCostText->text = currentUpgradeCost.ValueStringNonTruncated(links.currencyTruncateLimit);
    }
    if (upgradeButton) {
        upgradeButton->interactable =
            links.currencies && links.currencies->SoftCurrency().CanAfford(currentUpgradeCost);
    }
}

void MainMenuUI::OnPlayButton() {
    if (rolling || !links.game) {
        return;
    }
    // The fade may call back later, so the callback holds a reference it can test rather than a
    // bare this.
    const Ref<MainMenuUI> menu(*this);
    auto startRun = [menu] {
        if (menu) {
            menu->StartRun();
        }
    };
    FadeUI* fade = links.screens ? links.screens->fadeUI.Get() : nullptr;
    if (fade) {
        fade->DoAfterFade(startRun);
    } else {
        // With no fade to wait for, the run starts at once.
        startRun();
    }
}

void MainMenuUI::StartRun() {
    if (!links.game) {
        return;
    }
    if (links.gameloopController) {
        links.gameloopController->StartGame();
    }
    // The new character takes every permanent upgrade value.
    if (links.permanentUpgradeController) {
        links.permanentUpgradeController->ForceUpdate();
    }
    Close();
    if (links.screens) {
        if (UIElement* inGame = links.screens->inGameUI.Get()) {
            inGame->Open();
        }
    }
}

void MainMenuUI::OnUpgradeButton() {
    if (rolling || !links.permanentUpgradeController || !links.currencies) {
        return;
    }
    Random* random = GetScene().Services().random;
    // Static, so the fallback's sequence carries on between presses instead of starting over.
    static Random fallback;
    const auto kind = static_cast<PermanentUpgradeType>((random ? *random : fallback).Range(0, KindCount));
    if (!links.currencies->SoftCurrency().RemoveSoftCurrency(currentUpgradeCost)) {
        return;
    }
    StartRoutine(Roulette(kind));
}

// The kind is already drawn and paid for here; the bumps only lead up to it. Both buttons and the
// rolling flag stay locked until the closing wait is over.
Routine MainMenuUI::Roulette(PermanentUpgradeType kind) {
    rolling = true;
    SetButtonsInteractable(false);
    if (playButtonPulse) {
        playButtonPulse->SetActive(false);
    }
    for (const Ref<SetTextCore>& label : upgradeTexts) {
        if (label) {
            label->Object().SetActive(false);
        }
    }
    const RoulettePlan plan = PlanRoulette(links.permanentUpgradeController->Settings(), kind);
    for (const RouletteStep& step : plan.bumps) {
        BumpTile(step.tile);
        co_await Seconds(step.delay);
    }
    // The stop tile has the drawn kind's index. A shorter tile list or a missing animation skips
    // only this effect, and the level is still added.
    if (plan.stopTile < static_cast<int>(upgrades.size()) && upgrades[plan.stopTile] &&
        upgrades[plan.stopTile]->upgradeAnimation) {
        Tweens::Restart(Object(), upgrades[plan.stopTile]->upgradeAnimation->id,
                        TweenScope::objectAndChildren);
    }
    PermanentUpgradeController& permanentUpgrades = *links.permanentUpgradeController;
    const auto kindIndex = static_cast<std::size_t>(kind);
    if (kindIndex < upgradeTexts.size() && upgradeTexts[kindIndex]) {
        upgradeTexts[kindIndex]->SetText(
            std::to_string(permanentUpgrades.Settings().GetSettings(kind).GetIncrease()));
        upgradeTexts[kindIndex]->Object().SetActive(true);
    }
    permanentUpgrades.AddLevel(kind);
    if (mainMenuPlayer) {
        mainMenuPlayer->PlayCelebrationAnimation();
        mainMenuPlayer->EmitUpgradeParticles(kind);
    }
    if (links.game) {
        // Saved after AddLevel, so the new level is part of what is saved.
        links.game->SaveData();
    }
    co_await Seconds(1);
    SetButtonsInteractable(true);
    if (playButtonPulse) {
        playButtonPulse->SetActive(true);
    }
    rolling = false;
    // Has to follow SetButtonsInteractable, which enables the Upgrade button whatever the purse
    // holds; this disables it again when the next level costs too much.
    CheckUpgrade();
}

void MainMenuUI::SetButtonsInteractable(bool interactable) {
    if (upgradeButton) {
        upgradeButton->interactable = interactable;
    }
    if (playButton) {
        playButton->interactable = interactable;
    }
}

void MainMenuUI::BumpTile(int tile) {
    // A missing tile or animation skips the bump, but the roulette still waits that step's delay,
    // so its timing stays the same.
    if (tile < static_cast<int>(upgrades.size()) && upgrades[tile] && upgrades[tile]->bumpAnimation) {
        upgrades[tile]->bumpAnimation->Restart();
    }
}

} // namespace floorbound
