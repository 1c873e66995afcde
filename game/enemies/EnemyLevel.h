#pragma once

#include "engine/core/Event.h"
#include "game/numbers/BigValue.h"

#include <glm/glm.hpp>

namespace floorbound {

class Enemy;
class SceneObject;

// The level an enemy fights in, as the enemy sees it.
class EnemyLevel {
public:
    virtual ~EnemyLevel() = default;

    // False while a room starts up: enemies may not act yet.
    virtual bool EnemiesEnabled() const = 0;
    // Tracks an enemy made during the room (a pack leader's follower) and initialises it for the room.
    virtual void AddAndInitializeEnemy(Enemy& enemy) = 0;
    // Every enemy reports its death here, once.
    virtual void EnemyDestroyed(Enemy& enemy) = 0;
    // The floor number being played.
    virtual int CurrentLevel() const = 0;
    // The current room's object; null while no room is loaded.
    virtual SceneObject* CurrentRoom() const = 0;
    // The world's growth of enemy health and damage with the level; 1 without world data.
    virtual float LevelHealthMultiplier() const = 0;
    virtual float LevelDamageMultiplier() const = 0;
    // Drops `amount` × the coin multiplier at `position`, counted into what the room pays out.
    virtual void SpawnExtraCurrency(const BigValue& amount, const glm::vec3& position) = 0;
    // Drops a health pack at `position`.
    virtual void SpawnHealthPack(const glm::vec3& position) = 0;
    // Raised with the damage whenever any enemy of the room is hit; lives as long as the level.
    virtual Event<int>& EnemyDamaged() = 0;
};

} // namespace floorbound
