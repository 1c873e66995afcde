/*
 * Registers a state-dump listener at Awake that writes the world positions of the pooled
 * projectiles still in play; empty references and inactive objects are left out of both the list
 * and the count.
 */
#include "game/enemies/EnemyProjectilePool.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void EnemyProjectilePool::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        nlohmann::json positions = nlohmann::json::array();
        for (const Ref<EnemyProjectile>& projectile : active) {
            if (projectile && projectile->Object().ActiveInHierarchy()) {
                const glm::vec3 at = projectile->GetTransform().Position();
                positions.push_back({at.x, at.y, at.z});
            }
        }
        // Braced lists evaluate left to right, so the size is read before the array is moved away.
        dump["enemyProjectiles"] = {{"count", positions.size()}, {"positions", std::move(positions)}};
        // Shown markers add themselves; the key is there when none is.
        if (!dump.contains("landingMarkers")) {
            dump["landingMarkers"] = nlohmann::json::array();
        }
    });
}

} // namespace floorbound
