#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/combat/ProjectileSettings.h"
#include "game/enemies/PlayerProjectile.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/ProjectileFlight.h"

#include <vector>

namespace floorbound {

class Enemy;
class ProjectileController;
class Collider;
class TrailRenderer;

// A flying projectile of the character's weapon: a pooled object that flies straight, bounces off level
// walls while it has bounces left, and hands the enemies whose hit volumes it enters to its weapon's
// modifiers and to the enemy. It has no lifetime of its own: a hit, a wall or the next level ends its flight.
class ProjectileComponent : public GameBehaviour, public PlayerProjectile, public FlightListener {
public:
    // Physics layer of level walls and obstacles.
    static constexpr int wallLayer = 10;
    // The body's velocity is direction × speed × this, in units per second.
    static constexpr float speedFactor = 120;

    // Authored (as "projectileType": "type" names the component in content).
    ProjectileType type = ProjectileType::player;

    template <class Visitor> void Fields(Visitor& visit) { visit("projectileType", type); }

    // Run-time state.
    // Its flight: the walls are its solid layers, the enemies' hit volumes are met as volumes.
    Ref<ProjectileFlight> body;
    // The same enemy is not hit twice in a row unless the projectile touched something in between.
    Ref<Enemy> lastEnemyHit;
    std::vector<Ref<TrailRenderer>> trailRenderers;
    Ref<ProjectileController> projectileController;
    // A wall contact was handled in the current physics step.
    bool bouncedThisFrame = false;
    // A copy of the weapon's visual settings entry for `type`; none when it has no entry.
    ProjectileSetting visualSettings;
    bool hasVisualSettings = false;

    // Finds the body and the trails, and the visual settings of `type` (its weapon's, when it has one).
    void OnInitialize() override;
    void SetController(ProjectileController& controller);
    // Starts a flight: places the object and body at the start position, sets the velocity, turns the
    // object along it, plays the muzzle effect and forgets the last enemy hit.
    void SetProjectile(const floorbound::Projectile& newProjectile);
    void ResetTrailRenderers();
    const floorbound::Projectile& Projectile() const { return projectile; }
    floorbound::Projectile& Projectile() { return projectile; }

    // An enemy's trigger volume met this projectile. Ignored for the enemy hit last and dead enemies.
    void HitEnemy(Enemy& enemy) override;

    // A solid contact with `other`: a wall uses up a bounce or lands the projectile; any contact lets the
    // enemy hit last be hit again. A second contact in one physics step is ignored.
    void OnContact(Collider& other);

    void FixedUpdate() override;
    void OnFlightContact(const RaycastHit& hit) override;
    void OnFlightVolume(Collider& volume) override;

private:
    // Points the body along `direction` at the projectile's speed.
    void Launch(glm::vec3 direction);
    void Remove();
    // Plays an effect of the visual settings at the projectile (-1 plays nothing).
    void PlayEffect(int effect);

    floorbound::Projectile projectile;
};

} // namespace floorbound
