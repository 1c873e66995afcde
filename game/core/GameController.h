#pragma once

#include "game/analytics/Analytics.h"
#include "game/analytics/AnalyticsHost.h"
#include "game/analytics/CheckForGDPR.h"
#include "game/audio/AudioController.h"
#include "game/combat/CameraController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerTapEffect.h"
#include "game/combat/ProjectileController.h"
#include "game/core/ArtSettings.h"
#include "game/core/BaseGameController.h"
#include "game/core/GameSettings.h"
#include "game/core/Player.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/InternalUpgradeManager.h"
#include "game/economy/PermanentUpgradeController.h"
#include "game/effects/ParticleController.h"
#include "game/levels/HighestFloorRecord.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/saves/SaveSlots.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHost.h"
#include "game/ui/ConsentDialog.h"
#include "game/ui/GameFlow.h"
#include "game/upgrades/UpgradeController.h"

#include <glm/glm.hpp>

#include <string_view>

namespace floorbound {

// The one scene object that owns the game: the settings, the stores and every sub-controller, which it
// initialises in a fixed order on each restart; it advances the game time and saves every 20 seconds
// of it.
//
// A sub-controller reference left empty is skipped. The stores and the interface controller are
// required: without them a restart stops at their step with an error naming the field.
class GameController : public BaseGameController,
                       public HighestFloorRecord,
                       public GameFlow,
                       public TutorialHost,
                       public AnalyticsHost {
public:
    static constexpr std::string_view SAVE_HighestFloor = "HighestFloor";

    // Authored.
    Ref<PlayerController> playerController;
    Ref<CameraController> cameraController;
    Ref<ProjectileController> projectileController;
    Ref<UpgradeController> upgradeController;
    Ref<PermanentUpgradeController> permanentUpgradeController;
    Ref<LevelController> levelController;
    Ref<GameloopController> gameloopController;
    Ref<InternalUpgradeManager> internalUpgradeManager;
    Ref<CurrencyController> currencies;
    Ref<TutorialController> tutorialController;
    Ref<Player> player;
    Ref<PlayerTapEffect> playerTap;
    Ref<SaveSlots> saveSlots;
    Ref<ParticleController> particleController;
    Ref<AudioController> audioController;
    Ref<Analytics> analytics;
    Ref<CheckForGDPR> checkForGDPR;
    Ref<ConsentDialog> consentDialog;

    // Run-time state: the audio follows the run and the character from the first restart on.
    bool followingAudio = false;

    template <class Visitor> void Fields(Visitor& visit) {
        BaseGameController::Fields(visit);
        visit("gameSettings", gameSettings);
        visit("artSettings", artSettings);
        visit("playerController", playerController);
        visit("cameraController", cameraController);
        visit("projectileController", projectileController);
        visit("upgradeController", upgradeController);
        visit("permanentUpgradeController", permanentUpgradeController);
        visit("levelController", levelController);
        visit("gameloopController", gameloopController);
        visit("internalUpgradeManager", internalUpgradeManager);
        visit("currencies", currencies);
        visit("tutorialController", tutorialController);
        visit("player", player);
        visit("playerTap", playerTap);
        visit("saveSlots", saveSlots);
        visit("particleController", particleController);
        visit("audioController", audioController);
        visit("analytics", analytics);
        visit("checkForGDPR", checkForGDPR);
        visit("consentDialog", consentDialog);
    }

    // The best floor reached, in the save game.
    int HighestFloor() override;
    void SetHighestFloor(int value) override;

    // Re-initialises the stores and every sub-controller in the game's order; `resetState` starts a new
    // game state first.
    void Restart(bool resetState) override;

    // What the interface may ask of the game.
    void StartGame() override { BaseGameController::StartGame(); }
    void PauseGame() override { BaseGameController::PauseGame(); }
    void UnpauseGame() override { BaseGameController::UnpauseGame(); }
    void SaveData() override { BaseGameController::SaveData(); }
    bool IsStarted() const override { return BaseGameController::IsStarted(); }
    bool IsPaused() const override { return BaseGameController::IsPaused(); }
    bool FirstRun() const override { return IsFirstRun; }
    // What a tutorial step may ask of the game.
    void StartTutorial() override { BaseGameController::StartTutorial(); }
    void EndTutorial() override { BaseGameController::EndTutorial(); }
    Event<const std::string&>& SaveFailures() override { return onSaveFailed; }
    // What the analytics read of the game.
    int LaunchCount() override { return BaseGameController::LaunchCount(); }
    std::string FirstVersion() override { return BaseGameController::FirstVersion(); }
    bool IsTutorial() const override { return BaseGameController::IsTutorial(); }
    void HandleTap(glm::vec2 position);
    void GameOver();
    // The score layer of the interface controller; nothing (or 0) when it is not a ClickUIController.
    void AddScore(int score);
    int HighScore() const;
    // Converts records written by older versions; none need converting yet.
    void HandleOldSaveGameConversions(std::string_view previousVersion);

    // Stores itself as the one controller, then wakes as the base does.
    void Awake() override;
    void Update() override;
    // The analytics note the moment, then the game saves as the base does.
    void OnApplicationQuit() override;
    void OnApplicationPause(bool pause) override;

private:
    // Each gives a subsystem what it uses of the game, just before the step of Restart that initialises
    // it; a missing reference is skipped.
    // The character, its weapon and camera, the enemies and their bars over the arena.
    void HandOnToCombatAndEnemies();
    // The particle controller its camera shake and audio, the hooks' owners the particle controller,
    // and the audio controller the run's and the character's moments.
    void HandOnToEffects();
    // The permanent upgrades, the in-run upgrades and enemy scaling: their settings records, and what
    // the in-run upgrades improve.
    void HandOnToUpgrades();
    // The interface: the rules it shows and the game flow.
    void HandOnToInterface();
    // The run loop: the purse, the fade and the levels.
    void HandOnToRunLoop();
    // The level controller what it uses of the game: the run loop, the player controller, enemy
    // scaling, the best floor and its settings records.
    void HandOnToLevelController();
    // Gives the tutorial the game's tutorial mode, its overlay and what its steps and coach use of the
    // levels, the run loop, the character and the run's interface.
    void HandOnToTutorial();
    // The analytics: the game as they read it, the sources they report and the consent check.
    void HandOnToAnalytics();
    // The consent request: the consent check it records the answer with, and the run it hides during.
    void HandOnToConsent();

protected:
    void RunsCounted(int runs) override;
};

} // namespace floorbound
