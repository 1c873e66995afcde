#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace floorbound {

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

} // namespace floorbound
