#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/CoinCounterInGameUI.h"
#include "game/ui/InterfaceLinks.h"
#include "game/ui/UIElement.h"
#include "game/ui/UpgradeTextColor.h"

#include <string>
#include <vector>

namespace floorbound {

class SceneObject;
struct UpgradeSetting;

// The heads-up display of a run: the explanation of an upgrade just taken, the run's coin counter,
// the red flash when the character is hit, the room-cleared banner and the pause button.
class HUDUI : public UIElement {
public:
    // Authored.
    Ref<Label> titleText;
    Ref<Label> descriptionText;
    // Needs an entry for every rarity that can be offered.
    std::vector<UpgradeTextColor> titleTextColors;
    // The explanation panel.
    Ref<SceneObject> animationTarget;
    std::string showAnimationID = "Explanation_Show";
    std::string hideAnimationID = "Explanation_Hide";
    // Seconds of game time the explanation stays.
    float hideAfter = 2;
    Ref<CoinCounterInGameUI> coinCounter;
    Ref<SceneObject> hitFlashTarget;
    std::string hitFlashAnimID = "PlayerHitFlash";
    Ref<SceneObject> roomClearedObject;
    std::string roomClearedAnimation = "RoomCleared";
    float roomClearedAnimationDuration = 2;
    Ref<Button> pauseButton;

    // Handed by the component that initialises this one.
    InterfaceLinks links;

    template <class Visitor> void Fields(Visitor& visit) {
        UIElement::Fields(visit);
        visit("titleText", titleText);
        visit("descriptionText", descriptionText);
        visit("titleTextColors", titleTextColors);
        visit("animationTarget", animationTarget);
        visit("showAnimationID", showAnimationID);
        visit("hideAnimationID", hideAnimationID);
        visit("hideAfter", hideAfter);
        visit("coinCounter", coinCounter);
        visit("hitFlashTarget", hitFlashTarget);
        visit("hitFlashAnimID", hitFlashAnimID);
        visit("roomClearedObject", roomClearedObject);
        visit("roomClearedAnimation", roomClearedAnimation);
        visit("roomClearedAnimationDuration", roomClearedAnimationDuration);
        visit("pauseButton", pauseButton);
    }

    // Safe to run again on a restart (listens to the level controller once).
    void OnInitialize() override;
    // Shows the explanation of an upgrade just taken, for `hideAfter` seconds.
    void SetUpgrade(const UpgradeSetting& upgrade);
    void Hide();
    // The character took damage.
    void OnPlayerHit();
    // Opens the pause menu; ignored while a fade covers the screen or no run is being played.
    void PausePressed();
    // Shows the banner only for a room whose enemies were all killed.
    void RoomCleared(bool enemiesCleared);
    // Hides the room-cleared banner at once (the level is left).
    void HideRoomCleared();
    // Adds whether the room-cleared banner shows to the state dump.
    void Awake() override;

private:
    Routine HideAfterDelay();
    Routine ShowRoomCleared();

    bool listening = false;
    RoutineHandle hideRoutine;
    RoutineHandle roomClearedRoutine;
};

} // namespace floorbound
