/*
 * Fills a ContentTypes registry with the game's component and settings types, each under a string
 * name, and ties named operations to member functions of some components. Part of the work is
 * passed on: some subsystems receive the registry and add their own types, and some classes
 * register their own operations through a static function. In this list a component is registered
 * before any operation that belongs to it. CheckContent loads its fuzzed files against a registry
 * filled this way, so a type added here takes part in that check as well.
 */
#include "game/RegisterGame.h"

#include "game/analytics/RegisterAnalytics.h"
#include "game/audio/AudioController.h"
#include "game/effects/EasyEmitParticles.h"
#include "game/effects/ParticleController.h"

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentTypes.h"
#include "game/combat/BlackHole.h"
#include "game/combat/CameraController.h"
#include "game/combat/CameraShake.h"
#include "game/combat/Grenade.h"
#include "game/combat/HomingMissile.h"
#include "game/combat/JoyStick.h"
#include "game/combat/PlayerCollider.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerInstance.h"
#include "game/combat/PlayerInstanceSettings.h"
#include "game/combat/PlayerOptions.h"
#include "game/combat/PlayerTapEffect.h"
#include "game/combat/PlayerTargeting.h"
#include "game/combat/ProjectileComponent.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/ProjectilePool.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/core/Player.h"
#include "game/core/SplashScreenFade.h"
#include "game/debug/Bot.h"
#include "game/debug/BuildInfoText.h"
#include "game/debug/CheatActions.h"
#include "game/debug/CheatToolLinks.h"
#include "game/debug/CheatToolMenu.h"
#include "game/debug/CheatToolSettingsHelper.h"
#include "game/debug/DebugOnly.h"
#include "game/debug/DevelopmentRunKeys.h"
#include "game/debug/EmitParticlesOnClick.h"
#include "game/debug/PlaySoundOnClick.h"
#include "game/debug/RestartTweenOnClick.h"
#include "game/debug/SaveGameWindow.h"
#include "game/debug/StandInCharacter.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/DroppedCurrency.h"
#include "game/economy/DroppedHealthPack.h"
#include "game/economy/HealthPackSettings.h"
#include "game/economy/InternalUpgradeManager.h"
#include "game/economy/InternalUpgradeSettings.h"
#include "game/economy/ParticleAttractorMove.h"
#include "game/economy/PermanentUpgradeController.h"
#include "game/economy/PermanentUpgradeSettings.h"
#include "game/enemies/AttackRange.h"
#include "game/enemies/BossHealthBar.h"
#include "game/enemies/DroppableProps.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyArtSettings.h"
#include "game/enemies/EnemyCharging.h"
#include "game/enemies/EnemyDummy.h"
#include "game/enemies/EnemyHealthBarController.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/EnemyTrigger.h"
#include "game/enemies/JumperEnemy.h"
#include "game/enemies/LittlePackEnemy.h"
#include "game/enemies/PackEnemy.h"
#include "game/enemies/PlayerHealthBar.h"
#include "game/enemies/RagDollController.h"
#include "game/enemies/RegisterBosses.h"
#include "game/enemies/RegisterRangedEnemies.h"
#include "game/enemies/TreasureEnemy.h"
#include "game/levels/CustomSpawner.h"
#include "game/levels/EnemySpawner.h"
#include "game/levels/Gateway.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelEnd.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/WallScript.h"
#include "game/levels/WorldData.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/CustomSaveHandlerSettings.h"
#include "game/persistence/PreferencesController.h"
#include "game/run/GameloopController.h"
#include "game/saves/BigValueUpgradeVarManager.h"
#include "game/saves/DoubleUpgradeVarManager.h"
#include "game/saves/FloatUpgradeVarManager.h"
#include "game/saves/IntUpgradeVarManager.h"
#include "game/saves/LongValueUpgradeVarManager.h"
#include "game/saves/SaveSlots.h"
#include "game/saves/UI_SaveSlot.h"
#include "game/saves/UI_SaveSlots.h"
#include "game/tutorial/RegisterTutorial.h"
#include "game/ui/ClickUIController.h"
#include "game/ui/ConsentDialog.h"
#include "game/ui/Counter.h"
#include "game/ui/GameScreen.h"
#include "game/ui/HighScore.h"
#include "game/ui/InGameMenu.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainMenuPlayer.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/PermanentUpgradeUI.h"
#include "game/ui/SetTextCore.h"
#include "game/ui/UIController.h"
#include "game/ui/WorldTextController.h"
#include "game/upgrades/UpgradeArrow.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeGameSettings.h"
#include "game/upgrades/UpgradeSettings.h"

#include "game/ui/BackKey.h"
#include "game/ui/CoinCounterInGameUI.h"
#include "game/ui/CoinCounterUI.h"
#include "game/ui/FadeUI.h"
#include "game/ui/Fillbar.h"
#include "game/ui/FloorProgressBar.h"
#include "game/ui/FloorProgressBarItem.h"
#include "game/ui/GameOverUIController.h"
#include "game/ui/HUDUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/LootItem.h"
#include "game/ui/PauseMenuUIController.h"
#include "game/ui/SaveFailedNotice.h"
#include "game/ui/UpgradeSelection.h"
#include "game/ui/UpgradeUIController.h"

namespace floorbound {

// The registry belongs to the caller and is added to, not replaced: GameTypes puts the engine
// types into the same object first. In each direct call the string repeats the C++ class name, but
// it is a separate literal, so renaming a class leaves the registered name as it was until the
// string is edited too. Taking a member pointer, as the operation calls do, needs the complete
// class, so a forward declaration would not be enough for those.
void RegisterGameTypes(ContentTypes& types) {
    types.RegisterComponent<GameController>("GameController");
    // GameSettings and ArtSettings are components in spite of their names, and so is LevelSettings
    // further down, while PlayerInstanceSettings goes through RegisterSettings. The suffix does
    // not tell which call a class needs; look at how the class itself is defined before adding a
    // similar line.
    types.RegisterComponent<GameSettings>("GameSettings");
    types.RegisterComponent<ArtSettings>("ArtSettings");
    types.RegisterComponent<UIController>("UIController");
    types.RegisterComponent<SplashScreenFade>("SplashScreenFade");
    types.RegisterComponent<Player>("Player");
    types.RegisterComponent<PreferencesController>("PreferencesController");
    types.RegisterComponent<CustomSaveHandler>("CustomSaveHandler");
    types.RegisterComponent<CurrencyController>("CurrencyController");
    // The five variable managers are separate registrations, one for each kind of value. A further
    // kind needs its own line here, and its stored map needs its own entry in CheckRecord to be
    // covered by the round-trip check.
    types.RegisterComponent<IntUpgradeVarManager>("IntUpgradeVarManager");
    types.RegisterComponent<LongValueUpgradeVarManager>("LongValueUpgradeVarManager");
    types.RegisterComponent<FloatUpgradeVarManager>("FloatUpgradeVarManager");
    types.RegisterComponent<DoubleUpgradeVarManager>("DoubleUpgradeVarManager");
    types.RegisterComponent<BigValueUpgradeVarManager>("BigValueUpgradeVarManager");
    types.RegisterComponent<SaveSlots>("SaveSlots");
    // UI_SaveSlots and UI_SaveSlot are two types whose names differ by one letter, and both
    // strings are valid, so a slip between them is not caught by the compiler.
    types.RegisterComponent<UI_SaveSlots>("UI_SaveSlots");
    types.RegisterComponent<UI_SaveSlot>("UI_SaveSlot");
    types.RegisterComponent<GameloopController>("GameloopController");
    types.RegisterComponent<LevelController>("LevelController");
    types.RegisterComponent<LevelSettings>("LevelSettings");
    types.RegisterComponent<Gateway>("Gateway");
    types.RegisterComponent<LevelEnd>("LevelEnd");
    types.RegisterComponent<WallScript>("WallScript");
    // Each call is a separate template instantiation for exactly the class named, so registering
    // Enemy does not bring in EnemyDummy, PackEnemy or the other enemy types; each needs its own
    // line.
    types.RegisterComponent<Enemy>("Enemy");
    types.RegisterComponent<EnemyDummy>("EnemyDummy");
    types.RegisterComponent<TreasureEnemy>("TreasureEnemy");
    types.RegisterComponent<PackEnemy>("PackEnemy");
    types.RegisterComponent<LittlePackEnemy>("LittlePackEnemy");
    // RegisterOperation is a free function and is not given the registry, so what it records does
    // not go through the types argument. The template argument names the class the operation
    // belongs to, and the string stands apart from the member name: renaming StartMoving in C++
    // breaks the build at the pointer but leaves the string untouched.
    RegisterOperation<LittlePackEnemy>("StartMoving", &LittlePackEnemy::StartMoving);
    types.RegisterComponent<JumperEnemy>("JumperEnemy");
    RegisterOperation<JumperEnemy>("StompGround", &JumperEnemy::StompGround);
    types.RegisterComponent<EnemyCharging>("EnemyCharging");
    // These two helpers add to the same registry, so the types they register do not show up in
    // this list. Look in them as well before deciding that an enemy type is not registered.
    RegisterRangedEnemyTypes(types);
    RegisterBossTypes(types);
    types.RegisterComponent<AttackRange>("AttackRange");
    types.RegisterComponent<EnemyTrigger>("EnemyTrigger");
    // Shoot is registered for Enemy itself, well after the Enemy component line, so the operations
    // of a class are not always found directly below its registration.
    RegisterOperation<Enemy>("Shoot", &Enemy::Shoot);
    types.RegisterComponent<CustomSpawner>("CustomSpawner");
    types.RegisterComponent<EnemySpawner>("EnemySpawner");
    types.RegisterComponent<InternalUpgradeManager>("InternalUpgradeManager");
    // The types from game/debug are registered without a condition: no build switch surrounds
    // these lines, so their names enter the registry whenever this function runs.
    types.RegisterComponent<StandInCharacter>("StandInCharacter");
    types.RegisterComponent<DevelopmentRunKeys>("DevelopmentRunKeys");
    types.RegisterComponent<CheatToolSettingsHelper>("CheatToolSettingsHelper");
    types.RegisterComponent<CheatToolMenu>("CheatToolMenu");
    types.RegisterComponent<CheatToolLinks>("CheatToolLinks");
    types.RegisterComponent<CheatActions>("CheatActions");
    types.RegisterComponent<SaveGameWindow>("SaveGameWindow");
    types.RegisterComponent<DebugOnly>("DebugOnly");
    types.RegisterComponent<BuildInfoText>("BuildInfoText");
    // The three classes keep their operation lists in static functions of their own, which need
    // neither an object nor the registry. An operation added to one of them belongs in its
    // RegisterOperations, and this function then stays as it is.
    CheatActions::RegisterOperations();
    CheatToolLinks::RegisterOperations();
    SaveGameWindow::RegisterOperations();
    types.RegisterComponent<RestartTweenOnClick>("RestartTweenOnClick");
    types.RegisterComponent<EmitParticlesOnClick>("EmitParticlesOnClick");
    types.RegisterComponent<PlaySoundOnClick>("PlaySoundOnClick");
    types.RegisterComponent<CameraController>("CameraController");
    types.RegisterComponent<CameraShake>("CameraShake");
    types.RegisterComponent<AudioController>("AudioController");
    types.RegisterComponent<ParticleController>("ParticleController");
    types.RegisterComponent<EasyEmitParticles>("EasyEmitParticles");
    types.RegisterComponent<JoyStick>("JoyStick");
    types.RegisterComponent<PlayerController>("PlayerController");
    types.RegisterComponent<PlayerInstance>("PlayerInstance");
    types.RegisterComponent<PlayerCollider>("PlayerCollider");
    types.RegisterComponent<PlayerTargeting>("PlayerTargeting");
    types.RegisterComponent<PlayerTapEffect>("PlayerTapEffect");
    // Settings types use RegisterSettings, and the calls sit beside related components instead of
    // in one block. PlayerOptions and WorldData belong to this kind although their names do not
    // end in Settings.
    types.RegisterSettings<PlayerInstanceSettings>("PlayerInstanceSettings");
    types.RegisterSettings<PlayerOptions>("PlayerOptions");
    types.RegisterSettings<CustomSaveHandlerSettings>("CustomSaveHandlerSettings");
    types.RegisterSettings<WorldData>("WorldData");
    types.RegisterSettings<UpgradeSettings>("UpgradeSettings");
    types.RegisterSettings<UpgradeGameSettings>("UpgradeGameSettings");
    types.RegisterComponent<UpgradeController>("UpgradeController");
    types.RegisterComponent<UpgradeArrow>("UpgradeArrow");
    types.RegisterComponent<UpgradeUIController>("UpgradeUIController");
    types.RegisterComponent<UpgradeSelection>("UpgradeSelection");
    types.RegisterSettings<InternalUpgradeSettings>("InternalUpgradeSettings");
    types.RegisterComponent<PermanentUpgradeController>("PermanentUpgradeController");
    types.RegisterSettings<PermanentUpgradeSettings>("PermanentUpgradeSettings");
    types.RegisterComponent<ClickUIController>("ClickUIController");
    types.RegisterComponent<Counter>("Counter");
    types.RegisterComponent<HighScore>("HighScore");
    types.RegisterComponent<InGameMenu>("InGameMenu");
    types.RegisterComponent<MainMenu>("MainMenu");
    types.RegisterComponent<MainMenuPlayer>("MainMenuPlayer");
    types.RegisterComponent<MainMenuUI>("MainMenuUI");
    types.RegisterComponent<PermanentUpgradeUI>("PermanentUpgradeUI");
    types.RegisterSettings<EnemySettings>("EnemySettings");
    types.RegisterSettings<EnemyArtSettings>("EnemyArtSettings");
    types.RegisterComponent<ProjectileController>("ProjectileController");
    types.RegisterComponent<ProjectileComponent>("ProjectileComponent");
    types.RegisterComponent<ProjectilePool>("ProjectilePool");
    // Registers the operations of ProjectileController only after the component and pool types
    // next to it have been registered.
    ProjectileController::RegisterOperations();
    types.RegisterComponent<HomingMissile>("HomingMissile");
    types.RegisterComponent<Grenade>("Grenade");
    types.RegisterComponent<BlackHole>("BlackHole");
    BlackHole::RegisterOperations();
    types.RegisterComponent<EnemyHealthBarController>("EnemyHealthBarController");
    // EnemyHealthBarPool and EnemyHealthBar have no include of their own name above; their
    // declarations arrive through another included header. Removing an include that looks
    // unrelated can therefore break these lines.
    types.RegisterComponent<EnemyHealthBarPool>("EnemyHealthBarPool");
    types.RegisterComponent<EnemyHealthBar>("EnemyHealthBar");
    types.RegisterComponent<BossHealthBar>("BossHealthBar");
    types.RegisterComponent<PlayerHealthBar>("PlayerHealthBar");
    types.RegisterComponent<WorldTextController>("WorldTextController");
    // The pools and popups for normal and critical text are distinct classes with distinct names,
    // so a change to one pair does not carry over to the registration of the other.
    types.RegisterComponent<WorldTextPool>("WorldTextPool");
    types.RegisterComponent<WorldCriticalTextPool>("WorldCriticalTextPool");
    types.RegisterComponent<WorldTextPopup>("WorldTextPopup");
    types.RegisterComponent<WorldCriticalTextPopup>("WorldCriticalTextPopup");
    types.RegisterComponent<SetTextCore>("SetTextCore");
    types.RegisterComponent<InGameUI>("InGameUI");
    types.RegisterComponent<HUDUI>("HUDUI");
    types.RegisterComponent<BackKey>("BackKey");
    types.RegisterComponent<CoinCounterUI>("CoinCounterUI");
    types.RegisterComponent<CoinCounterInGameUI>("CoinCounterInGameUI");
    types.RegisterComponent<FloorProgressBar>("FloorProgressBar");
    types.RegisterComponent<FloorProgressBarItem>("FloorProgressBarItem");
    types.RegisterComponent<Fillbar>("Fillbar");
    types.RegisterComponent<FadeUI>("FadeUI");
    types.RegisterComponent<SaveFailedNotice>("SaveFailedNotice");
    types.RegisterComponent<ConsentDialog>("ConsentDialog");
    // The dialog's operations are listed one by one here, unlike those of CheatActions, so a new
    // one needs a line of its own in this function.
    RegisterOperation<ConsentDialog>("Show", &ConsentDialog::Show);
    RegisterOperation<ConsentDialog>("Hide", &ConsentDialog::Hide);
    RegisterOperation<ConsentDialog>("Accept", &ConsentDialog::Accept);
    types.RegisterComponent<GameOverUIController>("GameOverUIController");
    // This covers only part of the class's operations: RestartPressed is registered separately
    // below, so both places have to be read to get the whole set.
    GameOverUIController::RegisterOperations();
    types.RegisterComponent<LootItem>("LootItem");
    types.RegisterComponent<PauseMenuUIController>("PauseMenuUIController");
    PauseMenuUIController::RegisterOperations();
    // These operations belong to components registered earlier, FadeUI and HUDUI among them, and
    // are gathered here after the user interface types. Moving a component line below this group
    // would break the order kept in the rest of the function.
    RegisterOperation<FadeUI>("HasFadedIn", &FadeUI::HasFadedIn);
    RegisterOperation<FadeUI>("CompletedFadeOut", &FadeUI::CompletedFadeOut);
    RegisterOperation<HUDUI>("PausePressed", &HUDUI::PausePressed);
    RegisterOperation<GameOverUIController>("RestartPressed", &GameOverUIController::RestartPressed);
    types.RegisterComponent<Bot>("Bot");
    // GameScreenDump also comes from a header with a different name.
    types.RegisterComponent<GameScreenDump>("GameScreenDump");
    // Both helpers receive the registry, so tutorial and analytics types are added at this point
    // and are maintained in those subsystems, not in this list.
    RegisterTutorialTypes(types);
    RegisterAnalyticsTypes(types);
    types.RegisterComponent<RagDollController>("RagDollController");
    types.RegisterComponent<DroppableProps>("DroppableProps");
    types.RegisterComponent<ParticleAttractorMove>("ParticleAttractorMove");
    types.RegisterComponent<DroppedCurrency>("DroppedCurrency");
    types.RegisterComponent<DroppedHealthPack>("DroppedHealthPack");
    // Registered as settings, although the neighbouring DroppedHealthPack is a component; the two
    // names are independent entries, and neither call implies the other.
    types.RegisterSettings<HealthPackSettings>("HealthPackSettings");
}

} // namespace floorbound
