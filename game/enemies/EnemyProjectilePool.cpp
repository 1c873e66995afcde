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
        dump["enemyProjectiles"] = {{"count", positions.size()}, {"positions", std::move(positions)}};
        // Shown markers add themselves; the key is there when none is.
        if (!dump.contains("landingMarkers")) {
            dump["landingMarkers"] = nlohmann::json::array();
        }
    });
}

EnemyProjectile* EnemyProjectilePool::ActivateAtPosition(glm::vec3 position) {
    creationPosition = position;
    EnemyProjectile* element = Activate();
    if (element) {
        element->GetTransform().SetPosition(position);
    }
    return element;
}

EnemyProjectile* EnemyProjectilePool::InstantiateTemplate() {
    ContentLibrary* content = GetScene().Services().content;
    if (!objectTemplate || !content) {
        DevLog::LogError("EnemyProjectilePool on {0}: no template to build projectiles from",
                         Object().Path());
        return nullptr;
    }
    SceneObject* created = content->Instantiate(GetScene(), *objectTemplate, creationPosition,
                                                glm::quat(1, 0, 0, 0), spawnNode.Get());
    if (!created) {
        return nullptr; // the content library has logged why
    }
    auto* element = created->GetComponent<EnemyProjectile>();
    if (!element) {
        DevLog::LogError("EnemyProjectilePool on {0}: template \"{1}\" has no EnemyProjectile on its root",
                         Object().Path(), objectTemplate->name);
        GetScene().Destroy(*created);
        return nullptr;
    }
    // Built hidden like a reused one, so that the shooter's show is the one start of every flight.
    created->SetActive(false);
    return element;
}

} // namespace floorbound
