/*
 * Deals area damage for explosions and takes missiles and grenades out of the scene. A blast first
 * gathers enemies with a sphere query, then damages them one by one. A missile or grenade goes
 * through effects, damage and removal in that order, while one that fell too low is removed
 * without either.
 */
#include "game/combat/ExplosionDamage.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/PizzazzOnEvent.h"
#include "game/enemies/Enemy.h"

#include <vector>

namespace floorbound {

int DamageEnemiesWithin(Scene& scene, glm::vec3 centre, float radius, std::int32_t layerMask, int damage,
                        SceneObject* fromObject) {
    auto* physics = scene.GetSystem<PhysicsWorld>();
    if (!physics) {
        return 0;
    }
    // Collected first: a death can destroy colliders and make more enemies while the damage goes out.
    std::vector<Ref<Enemy>> hit;
    for (Collider* collider : physics->OverlapSphere(centre, radius, layerMask)) {
        if (Enemy* enemy = collider->Object().GetComponent<Enemy>()) {
            hit.emplace_back(enemy);
        }
    }
    // Held as a Ref and read again for each hit, in case an earlier hit destroys the source.
    const Ref<SceneObject> from(fromObject);
    int hits = 0;
    for (const Ref<Enemy>& enemy : hit) {
        // Enemies gone since the query are not counted: three collected with one destroyed
        // meanwhile returns 2.
        if (enemy) {
            enemy->DoDamage(damage, from.Get(), true);
            hits += 1;
        }
    }
    return hits;
}

void ExplodeSpecialProjectile(Component& projectile, const PizzazzOnEvent& effects,
                              ParticleController* particles, float radius, int damage) {
    if (particles) {
        effects.DoPizzazz(particles, projectile.GetTransform(), -1);
    }
    // Bits 12 and 14 together make the mask 0x5000, so bosses are hit too.
    DamageEnemiesWithin(projectile.GetScene(), projectile.GetTransform().Position(), radius,
                        (std::int32_t{1} << enemyBodyLayer) | (std::int32_t{1} << bossBodyLayer), damage,
                        &projectile.Object());
    projectile.GetScene().Destroy(projectile.Object());
}

bool RemoveIfLost(Component& projectile) {
    if (projectile.GetTransform().Position().y >= lostBelowHeight) {
        return false;
    }
    projectile.GetScene().Destroy(projectile.Object());
    return true;
}

} // namespace floorbound
