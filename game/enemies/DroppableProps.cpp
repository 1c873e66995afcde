/*
 * Turns a part of an enemy into a free physical object at its death and removes it after a delay.
 * The three Force methods differ only in the direction and the force rule they hand to ThrowFrom,
 * which frees the body, pushes it and starts the countdown. The enemy has to fill `settings` and
 * `enemyArt` before initialisation.
 */
#include "game/enemies/DroppableProps.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/DeathForce.h"
#include "game/enemies/Projectile.h"

#include <glm/gtc/quaternion.hpp>

namespace floorbound {

void DroppableProps::OnInitialize() {
    if (enemyArt) {
        randomForce = enemyArt->propSettings.randomForceMultiplier;
    }
    if (disableOnStart) {
        Disable();
    }
}

void DroppableProps::ForceFromProjectile(const Projectile& projectile) {
    ThrowFrom(DeathForce::Normalised(projectile.direction), settings.projectileForce);
}

void DroppableProps::ForceFromExplosion(glm::vec3 position) {
    // Points from the blast to the prop: a blast at (0, 0, 0) and a prop at (3, 0, 4) give (0.6,
    // 0, 0.8).
    ThrowFrom(DeathForce::Normalised(Position() - position), settings.explosionForce);
}

void DroppableProps::ForceFromCollision(glm::vec3 position) {
    ThrowFrom(DeathForce::Normalised(Position() - position), settings.collisionForce);
}

void DroppableProps::Disable() {
    if (myBody) {
        myBody->SetKinematic(true);
    }
}

void DroppableProps::Enable() {
    if (myBody) {
        myBody->SetKinematic(false);
        // Once it lies still on the floor it costs nothing until it is removed.
        myBody->SetCanSleep(true);
    }
    if (myCollider) {
        myCollider->SetEnabled(true);
    }
}

void DroppableProps::Explode(glm::vec3 force) {
    Random* shared = GetScene().Services().random;
    Random fallback;
    Random& random = shared ? *shared : fallback;
    GetTransform().SetRotation(glm::quat(glm::radians(random.InsideUnitSphere() * 360.0f)));
    if (myBody) {
        myBody->AddForce(force);
        myBody->AddTorque(random.InsideUnitSphere() * randomForce);
    }
    // A second push adds force and spin again, but the countdown starts once, so the prop still
    // goes on the schedule of its first throw.
    if (!exploded) {
        exploded = true;
        StartRoutine(RemoveAfterSeconds(settings.destroyAfterSeconds));
    }
}

void DroppableProps::TakeDeathMaterial() {
    const Material* deathMaterial =
        enemyArt ? enemyArt->propDeathMaterialList.GetPropDeathMaterial(deathPropMatID) : nullptr;
    if (deathMaterial && myRenderer) {
        myRenderer->material = *deathMaterial;
    }
}

void DroppableProps::MakeDroppableProp() {
    // Only a missing body is created. A part without a collider or renderer leaves those
    // references empty, and the other methods skip them.
    myBody = Ref<Rigidbody>(Object().GetComponent<Rigidbody>());
    if (!myBody) {
        myBody = Ref<Rigidbody>(&Object().AddComponent<Rigidbody>());
    }
    myCollider = Ref<Collider>(Object().GetComponent<Collider>());
    myRenderer = Ref<MeshRenderer>(Object().GetComponentInChildren<MeshRenderer>(true));
}

void DroppableProps::ThrowFrom(glm::vec3 direction, const RagdollForceSettings& rule) {
    Random* random = GetScene().Services().random;
    Random fallback;
    // Enable comes first because a kinematic body does not respond to forces.
    Enable();
    Explode(DeathForce::Force(direction, rule, random ? *random : fallback));
}

Routine DroppableProps::RemoveAfterSeconds(float seconds) {
    float remaining = seconds;
    while (remaining >= 0) {
        const Time& time = GetTime();
        if (myBody) {
            // Applied as an acceleration, so heavy and light props fall alike, and weakened along
            // with the time scale.
            myBody->AddForce(glm::vec3(0, settings.fauxGravity * time.TimeScale(), 0),
                             ForceMode::acceleration);
        }
        remaining -= time.DeltaTime();
        co_await NextFrame();
    }
    GetScene().Destroy(Object());
}

} // namespace floorbound
