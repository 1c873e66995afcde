#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/GameBehaviour.h"
#include "game/numbers/BigValue.h"

#include <glm/glm.hpp>

namespace floorbound {

class LevelCharacter;
struct Projectile;
class LevelController;
class SceneObject;

// An enemy of a room, as far as rooms need one: its health, what its death is worth, the damage call
// and the report of its death to the level controller. It stands where it was placed until it dies;
// enemy kinds with behaviour derive from it.
class Enemy : public GameBehaviour {
public:
    // Authored.
    int health = 100;
    // Coins dropped on death, before the character's coin multiplier.
    BigValue droppedCurrency{10};
    // Use `healthPackDropRate` (0..1) instead of the game-wide health pack chance.
    bool overrideHealthDrop = false;
    float healthPackDropRate = 0;
    // Damage dealt to the character by touching it; 0 for none.
    int collisionDamage = 0;
    // Size of the targeting ring under the enemy, and the height of the marker's arrow above it.
    float ringSize = 1;
    float targetHeight = 2;
    // Where the enemy's health bar sits on screen, relative to the enemy, and its size (canvas units).
    glm::vec2 healthBarOffset{0, 100};
    glm::vec2 healthBarSize{100, 14};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("health", health);
        visit("droppedCurrency", droppedCurrency);
        visit("overrideHealthDrop", overrideHealthDrop);
        visit("healthPackDropRate", healthPackDropRate);
        visit("collisionDamage", collisionDamage);
        visit("ringSize", ringSize);
        visit("targetHeight", targetHeight);
        visit("healthBarOffset", healthBarOffset);
        visit("healthBarSize", healthBarSize);
    }

    // Run-time state.
    bool alive = true;
    int maxHealth = 0;
    // Raised with the damage absorbed, on every hit (never more than the health left).
    Event<int> OnHit;
    Ref<LevelController> levelController;
    Ref<LevelCharacter> target;

    // Takes the level controller from the game controller; health as authored becomes the maximum.
    void OnInitialize() override;
    bool IsAlive() const { return alive; }
    virtual void SetTarget(Ref<LevelCharacter> newTarget);
    // Area or indirect damage; a living enemy whose health runs out dies.
    virtual void DoDamage(int damage, SceneObject* fromObject, bool fromExplosion);
    // A projectile of the character's weapon hit the enemy at `position`: its damage, raised by a
    // critical roll.
    virtual void Hit(SceneObject& fromObject, const Projectile& projectile, glm::vec3 position);
    // The character touched the enemy, standing at `position`.
    virtual void Collided(glm::vec3 position);
    // Reports the death to the level controller, then removes the enemy. Once only.
    virtual void Die(SceneObject* fromObject, bool fromExplosion);
    // An enemy in the air cannot be aimed at.
    virtual bool IsJumping() const { return false; }
};

// A listener list whose listeners receive one enemy.
using EnemyEvent = Event<Enemy&>;

} // namespace floorbound
