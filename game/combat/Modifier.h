#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/Projectile.h"

#include <functional>
#include <string_view>

namespace floorbound {

class Enemy;
class ProjectileComponent;
class ProjectileController;

// Launches a further projectile at once.
using NewProjectileCallback = std::function<void(const Projectile&)>;

// Changes the character's shots. The weapon keeps one modifier per concrete type, keyed by
// ModifierId(), and calls the hooks at fixed moments of a shot; the base does nothing in any of them.
// Modifier objects belong to the upgrade definitions that carry them; the weapon only points at them.
class Modifier {
public:
    virtual ~Modifier() = default;

    int currentLevel = 1;

    // The weapon that stores the modifier, set when it is added; the modifiers that release special
    // projectiles make them, play their effects and draw chances through it.
    Ref<ProjectileController> weapon;

    template <class Visitor> void Fields(Visitor& visit) { visit("currentLevel", currentLevel); }

    int Level() const { return currentLevel; }
    void SetLevel(int level) { currentLevel = level; }
    void LevelUp() { currentLevel += 1; }

    // The name of the concrete type, for example "BounceModifier".
    virtual std::string_view ModifierId() const = 0;

    // The shot has just been made from the base projectile.
    virtual void OnCreate(Projectile& /*projectile*/) {}
    virtual void OnBeforeFire(Projectile& /*projectile*/, const NewProjectileCallback& /*newProjectile*/) {}
    virtual void OnFire(Projectile& /*projectile*/, const NewProjectileCallback& /*newProjectile*/) {}
    // A projectile of the weapon touched a living enemy; runs before the hit's damage.
    virtual void OnHit(Enemy& /*enemy*/) {}
    // A projectile ended on level geometry.
    virtual void OnLand(ProjectileComponent& /*projectile*/) {}
    // May change the fire rate used for the next reload.
    virtual void OnReload(float& /*fireRate*/) {}
};

} // namespace floorbound
