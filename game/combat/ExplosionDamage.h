#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace floorbound {

class Component;
class ParticleController;
struct PizzazzOnEvent;
class Scene;
class SceneObject;

// Physics layers of enemy bodies.
constexpr int enemyBodyLayer = 12;
constexpr int bossBodyLayer = 14;

// Every collider within `radius` of `centre` on `layerMask` whose object carries an enemy gives that
// enemy DoDamage(damage, fromObject, fromExplosion = true): once per such collider, without a critical
// roll. Colliders without an enemy are passed over. Returns how many hits were dealt.
int DamageEnemiesWithin(Scene& scene, glm::vec3 centre, float radius, std::int32_t layerMask, int damage,
                        SceneObject* fromObject);

// A missile's or grenade's explosion: its effects where it is, `damage` to every enemy body within
// `radius`, then its object is removed.
void ExplodeSpecialProjectile(Component& projectile, const PizzazzOnEvent& effects,
                              ParticleController* particles, float radius, int damage);

// Below this height a missile or grenade has left its room's floor for good (over an edge, with its target
// gone) and will meet nothing; it is removed without a blast.
constexpr float lostBelowHeight = -20;
// Removes `projectile` and returns true when it has fallen below lostBelowHeight.
bool RemoveIfLost(Component& projectile);

} // namespace floorbound
