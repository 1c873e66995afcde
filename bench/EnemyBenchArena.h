#pragma once

#include "ShippedContent.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/run/LevelCharacter.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

class ContentLibrary;
class Enemy;
class GameController;
class GameloopController;
class InGameUI;
class LevelController;
class SceneObject;
struct Template;

// A character that stands still and takes the blows.
class Quarry : public LevelCharacter {
public:
    void OnInitialize() override {}
    bool IsAlive() const override { return true; }
};

// What the enemy benchmarks share: a scene with physics, navigation, animation and tweens over the
// shipped content, the game controller (disabled) with its run loop and level controller, an arena
// with a walkable floor of `floorSize` centred at `floorCentre`, and a still character at the origin.
// With `withInterface`, the shipped in-game interface over it, open, with the health bars, popups and
// boss bar handed to the level's enemies as the game hands them.
class EnemyBenchArena {
public:
    EnemyBenchArena(glm::vec2 floorSize, glm::vec3 floorCentre, bool withInterface);

    // Why the arena could not be built; empty when it was.
    const std::string& Error() const { return error; }
    // Bakes the arena's walkable mesh, after a first frame; call once the arena's obstacles are in.
    void Bake();
    // Makes `kind` at `position` in the arena; the enemy is not initialised yet.
    Enemy* Spawn(const Template& kind, glm::vec3 position);
    void RunFrame() { scene.RunFrame(1.0f / 60.0f); }

    Random random{1};
    Scene scene{"bench"};
    const ContentLibrary* content = nullptr;
    GameController* game = nullptr;
    GameloopController* gameloop = nullptr;
    LevelController* levels = nullptr;
    InGameUI* inGame = nullptr;
    SceneObject* arena = nullptr;
    Quarry* quarry = nullptr;

private:
    std::string error;
};

} // namespace floorbound
