/*
 * Switches a set of bones between an animated and a physical state and throws them at death. The
 * three force methods differ only in direction and force rule; they meet in ThrowFrom, which
 * enables the bones and passes the computed force to Explode. That pushes the bones and starts the
 * one countdown that pulls them down each frame and finally destroys the object.
 */
#include "game/enemies/RagDollController.h"

#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/enemies/DeathForce.h"
#include "game/enemies/Projectile.h"

namespace floorbound {

void RagDollController::OnInitialize() {
    if (settings.disableOnStart) {
        Disable();
    }
}

void RagDollController::ForceFromProjectile(const Projectile& projectile) {
    ThrowFrom(DeathForce::Normalised(projectile.direction), settings.projectileForce);
}

void RagDollController::ForceFromExplosion(glm::vec3 position) {
    // Points from the blast to the body: a body at (2, 0, 0) and a blast at the origin give a push
    // along positive x.
    ThrowFrom(DeathForce::Normalised(Position() - position), settings.explosionForce);
}

void RagDollController::ForceFromCollision(glm::vec3 position) {
    ThrowFrom(DeathForce::Normalised(Position() - position), settings.collisionForce);
}

void RagDollController::Disable() {
    for (const Ref<Rigidbody>& bone : bones) {
        if (bone) {
            bone->SetKinematic(true);
            bone->SetUseGravity(false);
        }
    }
    for (const Ref<Collider>& collider : colliders) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
}

void RagDollController::Enable() {
    for (const Ref<Rigidbody>& bone : bones) {
        if (bone) {
            // Gravity is not switched back on after Disable, since RemoveAfterSeconds supplies the
            // fall; both together would pull the bones down twice.
            bone->SetKinematic(false);
        }
    }
    for (const Ref<Collider>& collider : colliders) {
        if (collider) {
            collider->SetEnabled(true);
        }
    }
}

void RagDollController::Explode(glm::vec3 force) {
    for (const Ref<Rigidbody>& bone : bones) {
        if (bone) {
            bone->AddForce(force);
        }
    }
    // A second death (a projectile and an explosion in one frame) pushes again but keeps one countdown.
    if (!exploded) {
        exploded = true;
        StartRoutine(RemoveAfterSeconds(settings.destroyAfterSeconds));
    }
}

void RagDollController::GetAllBonesAndColliders() {
    // Emptied first, so that a second call lists nothing twice; without an armature both lists
    // stay empty.
    bones.clear();
    colliders.clear();
    if (!armature) {
        return;
    }
    std::vector<Rigidbody*> foundBones;
    armature->GetComponentsInChildren(foundBones, true);
    for (Rigidbody* bone : foundBones) {
        bones.emplace_back(bone);
    }
    std::vector<Collider*> foundColliders;
    armature->GetComponentsInChildren(foundColliders, true);
    for (Collider* collider : foundColliders) {
        colliders.emplace_back(collider);
    }
}

void RagDollController::ThrowFrom(glm::vec3 direction, const RagdollForceSettings& rule) {
    Random* random = GetScene().Services().random;
    // Used when the scene offers no random source, so that a death still throws the body.
    Random fallback;
    // Must come before Explode, because a kinematic body does not respond to forces.
    Enable();
    Explode(DeathForce::Force(direction, rule, random ? *random : fallback));
}

Routine RagDollController::RemoveAfterSeconds(float seconds) {
    float remaining = seconds;
    // Zero still counts as time left: a countdown of 1 second with frames of 0.5 pushes at 1, 0.5
    // and 0, and ends at -0.5. A countdown of 0 therefore still gives one push.
    while (remaining >= 0) {
        const Time& time = GetTime();
        // Faux gravity instead of the world's, so that bodies fall alike whatever the physics settings.
        const glm::vec3 fall(0, settings.fauxGravity * time.TimeScale(), 0);
        for (const Ref<Rigidbody>& bone : bones) {
            if (bone) {
                // Acceleration mode leaves mass out, so heavy and light bones fall alike. It is
                // applied anew each frame, scaled by the time scale, so stopped time adds no pull.
                bone->AddForce(fall, ForceMode::acceleration);
            }
        }
        remaining -= time.DeltaTime();
        co_await NextFrame();
    }
    GetScene().Destroy(Object());
}

} // namespace floorbound
