#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/enemies/RagdollSettings.h"

#include <glm/glm.hpp>

#include <vector>

namespace floorbound {

class Collider;
class Rigidbody;
class SceneObject;
struct Projectile;

// Turns a body of bone physics bodies under an armature into a ragdoll at death: every bone turns
// dynamic, is thrown away from what killed it, falls with the settings' own gravity and the whole
// object is removed a few seconds later.
class RagDollController : public GameBehaviour {
public:
    // Authored.
    Ref<SceneObject> armature;
    std::vector<Ref<Rigidbody>> bones;
    std::vector<Ref<Collider>> colliders;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("armature", armature);
        visit("bones", bones);
        visit("colliders", colliders);
    }

    // Handed by the owner before initialisation, from the art settings.
    RagdollSettings settings;

    void OnInitialize() override;

    // One of these is called once, at the death.
    void ForceFromProjectile(const Projectile& projectile);
    void ForceFromExplosion(glm::vec3 position);
    void ForceFromCollision(glm::vec3 position);

    // Animated state: bones kinematic and without the world's gravity.
    void Disable();
    // Physical state: bones dynamic.
    void Enable();
    // Pushes every bone and starts the removal countdown.
    void Explode(glm::vec3 force);
    // Fills bones and colliders with everything below the armature.
    void GetAllBonesAndColliders();

    bool IsExploded() const { return exploded; }

private:
    void ThrowFrom(glm::vec3 direction, const RagdollForceSettings& rule);
    // Faux gravity on every bone each frame, then the whole object goes.
    Routine RemoveAfterSeconds(float seconds);

    bool exploded = false;
};

} // namespace floorbound
