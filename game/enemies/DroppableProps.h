#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/enemies/EnemyArtSettings.h"
#include "game/enemies/RagdollSettings.h"

#include <cstdint>

namespace floorbound {

class Collider;
class MeshRenderer;
class Rigidbody;
struct Projectile;

// A detachable part of an enemy (a helmet, a gun, a ball) that is thrown off at its death, spinning,
// may take a dark death material and is removed a few seconds later.
class DroppableProps : public GameBehaviour {
public:
    // Authored.
    bool disableOnStart = true;
    // Index into the enemy art settings' prop death materials; -1 keeps the part's own material.
    std::int32_t deathPropMatID = -1;
    Ref<Rigidbody> myBody;
    Ref<Collider> myCollider;
    Ref<MeshRenderer> myRenderer;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("disableOnStart", disableOnStart);
        visit("deathPropMatID", deathPropMatID);
        visit("myBody", myBody);
        visit("myCollider", myCollider);
        visit("myRenderer", myRenderer);
    }

    // Handed by the enemy before initialisation: how the prop flies, and the enemy art settings (its
    // random spin and death materials), which may be missing.
    RagdollSettings settings;
    SettingsRef<EnemyArtSettings> enemyArt;
    float randomForce = 1;

    void OnInitialize() override;

    void ForceFromProjectile(const Projectile& projectile);
    void ForceFromExplosion(glm::vec3 position);
    void ForceFromCollision(glm::vec3 position);
    // Animated state: the body kinematic.
    void Disable();
    // Physical state: the body dynamic, the collider on.
    void Enable();
    // Random orientation, the push, a random spin and the removal countdown.
    void Explode(glm::vec3 force);
    // The death material under `deathPropMatID`; none for -1. The enemy decides whether its props take it.
    void TakeDeathMaterial();
    // Fills the body, collider and renderer from the part, adding a body when it has none.
    void MakeDroppableProp();

    bool IsExploded() const { return exploded; }

private:
    void ThrowFrom(glm::vec3 direction, const RagdollForceSettings& rule);
    Routine RemoveAfterSeconds(float seconds);

    bool exploded = false;
};

} // namespace floorbound
