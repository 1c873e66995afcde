/*
 * Runs the upgrade offer from the arrow at level start to the resumed run. LevelStart asks for the
 * arrow, Open builds one card per offered upgrade, and a press comes back through UpgradeSelected,
 * which applies the upgrade and starts the timed close. Close unpauses the run and destroys the
 * cards. The choosing flag spans the time from a choice to the close, and activeUpgrades holds the
 * cards that DestroyChoices removes.
 */
#include "game/ui/UpgradeUIController.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/ui/HUDUI.h"
#include "game/ui/UpgradeSelection.h"
#include "game/upgrades/UpgradeController.h"

#include <nlohmann/json.hpp>

#include <string>

namespace floorbound {

void UpgradeUIController::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        // Stays null while the panel is closed or hidden, which tells that state apart from an
        // open panel without cards, dumped as an empty array.
        nlohmann::json offer = nullptr;
        if (IsOpen() && Object().ActiveInHierarchy()) {
            offer = nlohmann::json::array();
            for (const Ref<UpgradeSelection>& choice : activeUpgrades) {
                if (choice && choice->GetSettings()) {
                    offer.push_back(choice->GetSettings()->title);
                }
            }
        }
        dump["upgradeOffer"] = offer;
    });
}

void UpgradeUIController::OnInitialize() {
    UIElement::OnInitialize();
    // Closing resumes time, which a restart in the middle of a fade must not do behind the game's back;
    // the panel is simply put away.
    if (closeRoutine) {
        StopRoutine(closeRoutine);
        closeRoutine = {};
    }
    choosing = false;
    DestroyChoices();
    // The base version is called on purpose, because this class's Close would also unpause the
    // run.
    UIElement::Close();
    // Initialisation runs again on a restart, and a second listener would run LevelStart twice per
    // level.
    if (!listening && links.gameloopController) {
        links.gameloopController->OnLevelStart.AddListener(*this, [this] { LevelStart(); });
        listening = true;
    }
}

void UpgradeUIController::DestroyChoices() {
    for (const Ref<UpgradeSelection>& choice : activeUpgrades) {
        if (choice) {
            GetScene().Destroy(choice->Object());
        }
    }
    activeUpgrades.clear();
}

void UpgradeUIController::Open() {
    // Cards of an earlier offer go first, since the new ones are numbered by the size of this
    // list.
    DestroyChoices();
    choosing = false;
    UpgradeController* upgrades = links.upgradeController.Get();
    const std::vector<UpgradeSetting*> offer =
        upgrades ? upgrades->GetUpgrades(offerSize, true) : std::vector<UpgradeSetting*>{};
    if (offer.empty()) {
        // Nothing left to offer: the run goes on and the arrow opens the gateway.
        DevLog::LogWarning("UpgradeUIController: no upgrade has weight; the offer is skipped");
        // Close also unpauses the run, so returning without it would leave the game paused with
        // nothing to choose.
        Close();
        return;
    }
    UIElement::Open();
    Tweens::Restart(Object(), showID, TweenScope::objectAndChildren);
    if (currentFloorText && links.levelController) {
        currentFloorText->text = std::to_string(links.levelController->currentLevel);
    }
    ContentLibrary* content = GetScene().Services().content;
    if (!content || !upgradeTemplate || !layout) {
        DevLog::LogError("UpgradeUIController on {0}: no upgradeTemplate or layout to show the offer in",
                         Object().Path());
        // The panel is already open at this point, so it is closed again before leaving.
        Close();
        return;
    }
    for (UpgradeSetting* upgrade : offer) {
        SceneObject* created = content->Instantiate(GetScene(), *upgradeTemplate, glm::vec3(0),
                                                    glm::quat(1, 0, 0, 0), layout.Get());
        UpgradeSelection* choice = created ? created->GetComponent<UpgradeSelection>() : nullptr;
        // A template without the card component yields an object nobody could use or clean up
        // later, so it is destroyed here and takes no number.
        if (!choice) {
            DevLog::LogError("UpgradeUIController: upgradeTemplate has no UpgradeSelection on its root");
            if (created) {
                GetScene().Destroy(*created);
            }
            continue;
        }
        created->GetTransform().SetLocalPosition(glm::vec3(0));
        // Input scripts tap a card by its path: "Choice 1" is the leftmost.
        created->SetName("Choice " + std::to_string(activeUpgrades.size() + 1));
        choice->Setup(*upgrade, [this](UpgradeSelection& chosen) { UpgradeSelected(chosen); });
        activeUpgrades.emplace_back(choice);
    }
}

void UpgradeUIController::UpgradeSelected(UpgradeSelection& selection) {
    UpgradeSetting* upgrade = selection.GetSettings();
    // Only the first choice counts: a second press during the animation would apply another
    // upgrade and start a second close routine.
    if (choosing || !upgrade) {
        return;
    }
    choosing = true;
    Tweens::Restart(Object(), hideID, TweenScope::objectAndChildren);
    if (links.upgradeController) {
        links.upgradeController->UpgradeSelected(*upgrade);
    }
    if (hud) {
        hud->SetUpgrade(*upgrade);
    }
    // Every card loses its button listeners; only the pressed one plays the chosen animation.
    for (const Ref<UpgradeSelection>& choice : activeUpgrades) {
        if (choice) {
            choice->Hide(choice.Get() == &selection);
        }
    }
    float chosenLength = 0;
    // Looked up after Hide, which has just restarted this animation on the chosen card. When none
    // is found the length stays 0 and the close waits for no animation.
    if (const TweenHandle chosen =
            Tweens::Find(selection.Object(), upgradeChosenID, TweenScope::objectAndChildren)) {
        chosenLength = chosen.TotalDuration();
    }
    closeRoutine = StartRoutine(CloseAfterChosen(chosenLength));
}

Routine UpgradeUIController::CloseAfterChosen(float seconds) {
    // The run is paused: only real time passes.
    co_await RealSeconds(seconds);
    // Cleared before closing, so that a later OnInitialize does not try to stop a routine that has
    // already done its work.
    closeRoutine = {};
    Close();
}

void UpgradeUIController::Close() {
    if (links.gameloopController) {
        links.gameloopController->Unpause();
    }
    choosing = false;
    DestroyChoices();
    UIElement::Close();
}

void UpgradeUIController::LevelStart() {
    LevelController* levels = links.levelController.Get();
    UpgradeController* upgrades = links.upgradeController.Get();
    const UpgradeSettings* settings = upgrades ? upgrades->upgradeSettings.Get() : nullptr;
    if (!levels || !settings) {
        return;
    }
    // The tutorial has its own triggers and its own level counter, and both must be switched
    // together: a tutorial level checked against the normal triggers could show the arrow on the
    // wrong floor.
    const bool tutorial = levels->IsTutorialMode();
    const UpgradeTriggerSettings& triggers =
        tutorial ? settings->tutorialTriggerSettings : settings->upgradeTriggerSettings;
    const int level = tutorial ? levels->tutorialLevel : levels->currentLevel;
    if (triggers.CheckUpdateTrigger(level, true)) {
        levels->DisplayUpgradeArrow();
    }
}

} // namespace floorbound
