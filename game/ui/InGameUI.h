#pragma once

#include "engine/core/Ref.h"
#include "game/combat/JoyStick.h"
#include "game/combat/PlayerInterface.h"
#include "game/enemies/BossHealthBar.h"
#include "game/enemies/EnemyHealthBarController.h"
#include "game/enemies/PlayerHealthBar.h"
#include "game/tutorial/TutorialInterface.h"
#include "game/ui/FloorProgressBar.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/HUDUI.h"
#include "game/ui/InterfaceLinks.h"
#include "game/ui/PauseMenuUIController.h"
#include "game/ui/UIElement.h"
#include "game/ui/UpgradeUIController.h"
#include "game/ui/WorldTextController.h"

namespace floorbound {

// The interface of a run: holds its widgets and initialises them with the game. Every widget may be
// missing (a scene without that part of the interface); callers check the reference.
class InGameUI : public UIElement, public PlayerInterface, public TutorialInterface {
public:
    // Authored.
    Ref<JoyStick> joystick;
    Ref<PlayerHealthBar> playerHealthBar;
    Ref<EnemyHealthBarController> enemyHealthBarController;
    Ref<BossHealthBar> bossHealthBar;
    Ref<WorldTextController> worldTextController;
    Ref<HUDUI> hud;
    Ref<FloorProgressBar> floorProgressBar;
    // The strip's whole panel, hidden with it; the bar's own object when empty.
    Ref<SceneObject> floorStrip;
    Ref<GameOverUIController> gameOverUIController;
    Ref<PauseMenuUIController> pauseMenu;
    Ref<UpgradeUIController> upgradeUIController;

    // Handed by the interface controller.
    InterfaceLinks links;

    template <class Visitor> void Fields(Visitor& visit) {
        UIElement::Fields(visit);
        visit("joystick", joystick);
        visit("playerHealthBar", playerHealthBar);
        visit("enemyHealthBarController", enemyHealthBarController);
        visit("bossHealthBar", bossHealthBar);
        visit("worldTextController", worldTextController);
        visit("hud", hud);
        visit("floorProgressBar", floorProgressBar);
        visit("floorStrip", floorStrip);
        visit("gameOverUIController", gameOverUIController);
        visit("pauseMenu", pauseMenu);
        visit("upgradeUIController", upgradeUIController);
    }

    // The element first, then the widgets in the order the game needs them.
    void OnInitialize() override;

    // The character's view of the interface; each call does nothing when its widget is missing.
    JoyStick* Joystick() const override;
    void FollowWithHealthBar(Ref<SceneObject> character) override;
    void HealthChanged(int health, int maxHealth) override;
    void PlayerHit() override;
    void ShowDamageText(std::string text, Ref<SceneObject> target) override;

    // The tutorial's view: the floor strip hidden while the tutorial rooms last.
    void HideFloorProgress() override;
    void ShowFloorProgress() override;
};

} // namespace floorbound
