/*
 * Gives game components their link to the controller and, through it, to the run state, settings
 * and stores.
 */
#include "game/core/GameBehaviour.h"

#include "engine/scene/Transform.h"
#include "game/core/GameController.h"

namespace floorbound {

glm::vec3 GameBehaviour::Position() const {
    return GetTransform().Position();
}

void GameBehaviour::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
}

bool GameBehaviour::IsNotRunning() const {
    // A missing controller counts as not running, so both queries can be asked before Initialize.
    return !gameController || gameController->IsNotRunning();
}

bool GameBehaviour::IsRunning() const {
    return gameController && gameController->IsRunning();
}

void GameBehaviour::Initialize(GameBehaviour& parent) {
    // The controller is taken over before OnInitialize, which may already use it. The parent must
    // therefore be initialised first, or its null reference is passed on.
    gameController = parent.gameController;
    OnInitialize();
}

void GameBehaviour::Initialize(GameController& controller) {
    gameController = Ref<GameController>(controller);
    OnInitialize();
}

GameSettings& GameBehaviour::gameSettings() const {
    // Neither reference is checked: the controller and its settings must both be set. The three
    // accessors below follow the same rule.
    return *gameController->gameSettings;
}

ArtSettings& GameBehaviour::artSettings() const {
    return *gameController->artSettings;
}

ISaveController& GameBehaviour::Preferences() const {
    return *gameController->preferences;
}

ISaveController& GameBehaviour::SaveGame() const {
    return *gameController->saveGame;
}

} // namespace floorbound
