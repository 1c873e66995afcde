#include "game/RegisterGame.h"

#include "engine/content/ContentTypes.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/core/Player.h"
#include "game/core/PreferencesController.h"
#include "game/core/SplashScreenFade.h"
#include "game/core/UIController.h"
#include "game/debug/EmitParticlesOnClick.h"
#include "game/debug/PlaySoundOnClick.h"
#include "game/debug/RestartTweenOnClick.h"
#include "game/economy/CurrencyController.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/CustomSaveHandlerSettings.h"
#include "game/saves/IntUpgradeVarManager.h"
#include "game/saves/LongValueUpgradeVarManager.h"
#include "game/saves/FloatUpgradeVarManager.h"
#include "game/saves/DoubleUpgradeVarManager.h"
#include "game/saves/BigValueUpgradeVarManager.h"
#include "game/saves/SaveSlots.h"
#include "game/saves/UI_SaveSlots.h"
#include "game/saves/UI_SaveSlot.h"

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
    types.RegisterComponent<RestartTweenOnClick>("RestartTweenOnClick");
    types.RegisterComponent<EmitParticlesOnClick>("EmitParticlesOnClick");
    types.RegisterComponent<PlaySoundOnClick>("PlaySoundOnClick");
    types.RegisterSettings<CustomSaveHandlerSettings>("CustomSaveHandlerSettings");
}

} // namespace floorbound
