#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/effects/PizzazzOnEvent.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/ProjectileFlight.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace floorbound {

class Enemy;
class EnemyProjectilePool;
class ParticleController;
class TrailRenderer;

// A shot of a ranged enemy: a pooled object that flies straight at a constant speed until it touches a
// level wall or the character's hit volume, and then goes back to its pool. It has no lifetime of its
// own, and it is not taken back when its shooter dies.
class EnemyProjectile : public GameBehaviour, public FlightListener {
public:
    static constexpr int wallLayer = 10;

    // Authored (as "projectileType": "type" names the component in content).
    ProjectileType type = ProjectileType::enemy;
    // World units per second.
    float speed = 10;
    // Played as the shot leaves the shooter, and where it ends on a wall or the character.
    PizzazzOnEvent fireEffects;
    PizzazzOnEvent impactEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("projectileType", type);
        visit("speed", speed);
        visit("fireEffects", fireEffects);
        visit("impactEffects", impactEffects);
    }

    using GameBehaviour::Initialize;

    // Run-time state.
    // Set by the shooter for each shot.
    int damage = 0;
    // The shooter's object name, reported to the character as the source of the damage.
    std::string ownerName;
    // Its flight: walls as solid layers; the character is met as a volume.
    Ref<ProjectileFlight> body;
    std::vector<Ref<TrailRenderer>> trailRenderers;
    Ref<EnemyProjectilePool> enemyProjectilePool;
    // The shooter's, for the effect hooks.
    Ref<ParticleController> particleController;

    // Takes the shooter's controller, name and effects; finds the body and the trails the first time.
    void Initialize(Enemy& owner);
    void OnInitialize() override;
    const std::string& GetOwner() const { return ownerName; }
    void SetPool(EnemyProjectilePool& pool);
    // Flies along `direction` (a unit vector) at `speed`, turned along its course. A shot is set on its
    // course once, as it is fired, so this plays the fire hook.
    void SetDirection(glm::vec3 direction);
    // Clears every trail, so that a reused projectile draws no streak from where it was last.
    void ResetTrailRenderers();
    // Ends the flight against a party on physics layer `layer` (-1: unknown): the impact hook plays, the
    // trails are cleared, and it is hidden and queued in its pool once.
    void Deactivate(int layer = -1);

    void FixedUpdate() override;
    void OnFlightContact(const RaycastHit& hit) override;
    void OnFlightVolume(Collider& volume) override;
};

} // namespace floorbound
