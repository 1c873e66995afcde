#include "game/RegisterGame.h"

#include "engine/content/ContentTypes.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/core/Player.h"
#include "game/core/PreferencesController.h"
#include "game/core/SplashScreenFade.h"
#include "game/core/UIController.h"
#include "game/economy/CurrencyController.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/CustomSaveHandlerSettings.h"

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
    types.RegisterSettings<CustomSaveHandlerSettings>("CustomSaveHandlerSettings");
}

} // namespace floorbound
