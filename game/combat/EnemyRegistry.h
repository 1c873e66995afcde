#pragma once

#include "game/enemies/Enemy.h"

#include <glm/glm.hpp>

#include <limits>

namespace floorbound {

// The living enemies of the room as the character's aim and weapon see them.
class EnemyRegistry {
public:
    virtual ~EnemyRegistry() = default;

    // The nearest enemy with a clear line from `position`, not jumping; null when there is none.
    virtual Enemy* GetClosestEnemy(const glm::vec3& position) const = 0;
    // The nearest enemy other than `ignoreEnemy`, not jumping, whose squared distance is below
    // `maxDistance`; no line-of-sight test.
    virtual Enemy* GetClosestEnemyExcept(const glm::vec3& position, const Enemy* ignoreEnemy,
                                         float maxDistance = std::numeric_limits<float>::max()) const = 0;
    // Marks `enemy` as the character's target; null hides the marker.
    virtual void ShowTargetedEnemy(Enemy* enemy) = 0;
    // Raised first thing whenever an enemy of the room dies; lives as long as the registry.
    virtual EnemyEvent& EnemyDied() = 0;
    // The object rooms are built under; what is made under it goes with the room. Null when there is none.
    virtual SceneObject* LevelParent() const { return nullptr; }
};

} // namespace floorbound
