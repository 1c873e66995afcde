/*
 * Hands out projectiles at a requested point, passing that point to the argument-less build hook
 * through a member.
 */
#include "game/combat/ProjectilePool.h"

namespace floorbound {

ProjectileComponent* ProjectilePool::ActivateAtPosition(glm::vec3 position) {
    // Stored before Activate, which may call InstantiateTemplate; set any later, a new projectile
    // would be built at the previous request's position.
    creationPosition = position;
    ProjectileComponent* element = Activate();
    if (element) {
        element->Object().GetTransform().SetPosition(position);
    }
    return element;
}

ProjectileComponent* ProjectilePool::InstantiateTemplate() {
    ContentLibrary* content = GetScene().Services().content;
    if (!objectTemplate || !content) {
        DevLog::LogError("ProjectilePool on {0}: no template to build projectiles from", Object().Path());
        return nullptr;
    }
    SceneObject* created = content->Instantiate(GetScene(), *objectTemplate, creationPosition,
                                                glm::quat(1, 0, 0, 0), spawnNode.Get());
    if (!created) {
        return nullptr; // the content library has logged why
    }
    auto* element = created->GetComponent<ProjectileComponent>();
    if (!element) {
        DevLog::LogError("ProjectilePool on {0}: template \"{1}\" has no ProjectileComponent on its root",
                         Object().Path(), objectTemplate->name);
        // An object without the component cannot be handed out as a projectile, so it is destroyed
        // instead of staying in the scene, and the caller gets null.
        GetScene().Destroy(*created);
    }
    return element;
}

} // namespace floorbound
