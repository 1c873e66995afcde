/*
 * Hands the game controller down from owner to component, setting both references before
 * OnInitialize runs so that the hook can already use the settings and stores reached through them.
 */
#include "game/behaviours/GameBehaviour.h"

#include "engine/scene/Transform.h"
#include "game/behaviours/GameContext.h"

namespace floorbound {

glm::vec3 GameBehaviour::Position() const {
    return GetTransform().Position();
}

void GameBehaviour::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
}

// A null context gives true here and false in IsRunning, so the two stay opposite before
// Initialize.
bool GameBehaviour::IsNotRunning() const {
    return !gameContext || gameContext->IsNotRunning();
}

bool GameBehaviour::IsRunning() const {
    return gameContext && gameContext->IsRunning();
}

// `parent` must be initialised first: its references are copied as they stand, null included.
void GameBehaviour::Initialize(GameBehaviour& parent) {
    gameController = parent.gameController;
    gameContext = parent.gameContext;
    OnInitialize();
}

void GameBehaviour::Initialize(GameContext& controller) {
    gameContext = Ref<GameContext>(controller);
    // Null if the controller has not woken yet.
    gameController = controller.controller;
    OnInitialize();
}

GameSettings& GameBehaviour::gameSettings() const {
    return *gameContext->gameSettings;
}

ArtSettings& GameBehaviour::artSettings() const {
    return *gameContext->artSettings;
}

ISaveController& GameBehaviour::Preferences() const {
    return *gameContext->preferences;
}

ISaveController& GameBehaviour::SaveGame() const {
    return *gameContext->saveGame;
}

} // namespace floorbound
