#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace floorbound {

class ArtSettings;
class GameContext;
class GameController;
class GameSettings;
class ISaveController;

// Base of every game component in the scene. Components never initialise themselves: their owner
// hands over the game controller with Initialize, which then runs the component's OnInitialize.
// Initialize may run again on every restart of the game, so OnInitialize must allow that.
class GameBehaviour : public Component {
public:
    // Null until Initialize. Its type is complete only where the game is wired (game/core); the
    // subsystems below use the context and what their owner hands them.
    Ref<GameController> gameController;
    // The same controller as every layer may see it; null until Initialize.
    Ref<GameContext> gameContext;

    // The world position of the component's object.
    virtual glm::vec3 Position() const;
    virtual void SetPosition(const glm::vec3& position);
    // True when not initialised, or while the controller is not running a game.
    virtual bool IsNotRunning() const;
    virtual bool IsRunning() const;
    // Takes the controller of `parent`, for components that initialise their own children.
    virtual void Initialize(GameBehaviour& parent);
    // A per-frame step for components their owner ticks.
    virtual void HandleUpdate() {}
    virtual void OnInitialize() = 0;

    // Takes the game controller (through the part of it every layer sees).
    void Initialize(GameContext& controller);

    // Short-cuts to the controller's settings and stores; only valid after Initialize. The settings are
    // complete only where game/core/GameSettings.h and game/core/ArtSettings.h are included.
    GameSettings& gameSettings() const;
    ArtSettings& artSettings() const;
    ISaveController& Preferences() const;
    ISaveController& SaveGame() const;
};

} // namespace floorbound
