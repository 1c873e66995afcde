#include "game/RegisterGame.h"

#include "engine/content/ContentTypes.h"
#include "game/combat/CameraController.h"
#include "game/combat/CameraShake.h"
#include "game/combat/JoyStick.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/core/GameloopController.h"
#include "game/core/Player.h"
#include "game/core/PreferencesController.h"
#include "game/core/SplashScreenFade.h"
#include "game/core/UIController.h"
#include "game/debug/EmitParticlesOnClick.h"
#include "game/debug/PlaySoundOnClick.h"
#include "game/debug/RestartTweenOnClick.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/InternalUpgradeManager.h"
#include "game/economy/InternalUpgradeSettings.h"
#include "game/levels/CustomSpawner.h"
#include "game/levels/DevelopmentRunKeys.h"
#include "game/enemies/Enemy.h"
#include "game/levels/EnemySpawner.h"
#include "game/levels/Gateway.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelEnd.h"
#include "game/levels/LevelSettings.h"
#include "game/levels/StandInCharacter.h"
#include "game/levels/UpgradeSettings.h"
#include "game/levels/WallScript.h"
#include "game/levels/WorldData.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/CustomSaveHandlerSettings.h"
#include "game/saves/BigValueUpgradeVarManager.h"
#include "game/saves/DoubleUpgradeVarManager.h"
#include "game/saves/FloatUpgradeVarManager.h"
#include "game/saves/IntUpgradeVarManager.h"
#include "game/saves/LongValueUpgradeVarManager.h"
#include "game/saves/SaveSlots.h"
#include "game/saves/UI_SaveSlot.h"
#include "game/saves/UI_SaveSlots.h"

namespace floorbound {

void RegisterGameTypes(ContentTypes& types) {
    types.RegisterComponent<GameController>("GameController");
    types.RegisterComponent<GameSettings>("GameSettings");
    types.RegisterComponent<ArtSettings>("ArtSettings");
    types.RegisterComponent<UIController>("UIController");
    types.RegisterComponent<SplashScreenFade>("SplashScreenFade");
    types.RegisterComponent<Player>("Player");
    types.RegisterComponent<PreferencesController>("PreferencesController");
    types.RegisterComponent<CustomSaveHandler>("CustomSaveHandler");
    types.RegisterComponent<CurrencyController>("CurrencyController");
    types.RegisterComponent<IntUpgradeVarManager>("IntUpgradeVarManager");
    types.RegisterComponent<LongValueUpgradeVarManager>("LongValueUpgradeVarManager");
    types.RegisterComponent<FloatUpgradeVarManager>("FloatUpgradeVarManager");
    types.RegisterComponent<DoubleUpgradeVarManager>("DoubleUpgradeVarManager");
    types.RegisterComponent<BigValueUpgradeVarManager>("BigValueUpgradeVarManager");
    types.RegisterComponent<SaveSlots>("SaveSlots");
    types.RegisterComponent<UI_SaveSlots>("UI_SaveSlots");
    types.RegisterComponent<UI_SaveSlot>("UI_SaveSlot");
    types.RegisterComponent<GameloopController>("GameloopController");
    types.RegisterComponent<LevelController>("LevelController");
    types.RegisterComponent<LevelSettings>("LevelSettings");
    types.RegisterComponent<Gateway>("Gateway");
    types.RegisterComponent<LevelEnd>("LevelEnd");
    types.RegisterComponent<WallScript>("WallScript");
    types.RegisterComponent<Enemy>("Enemy");
    types.RegisterComponent<CustomSpawner>("CustomSpawner");
    types.RegisterComponent<EnemySpawner>("EnemySpawner");
    types.RegisterComponent<InternalUpgradeManager>("InternalUpgradeManager");
    types.RegisterComponent<StandInCharacter>("StandInCharacter");
    types.RegisterComponent<DevelopmentRunKeys>("DevelopmentRunKeys");
    types.RegisterComponent<RestartTweenOnClick>("RestartTweenOnClick");
    types.RegisterComponent<EmitParticlesOnClick>("EmitParticlesOnClick");
    types.RegisterComponent<PlaySoundOnClick>("PlaySoundOnClick");
    types.RegisterComponent<CameraController>("CameraController");
    types.RegisterComponent<CameraShake>("CameraShake");
    types.RegisterComponent<JoyStick>("JoyStick");
    types.RegisterSettings<CustomSaveHandlerSettings>("CustomSaveHandlerSettings");
    types.RegisterSettings<WorldData>("WorldData");
    types.RegisterSettings<UpgradeSettings>("UpgradeSettings");
    types.RegisterSettings<InternalUpgradeSettings>("InternalUpgradeSettings");
}

} // namespace floorbound
