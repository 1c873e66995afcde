/*
 * Moves a health pack through two phases and heals the character on contact. OnInitialize throws
 * the body upwards under physics; Update counts down the free flight, and StopFlying then switches
 * to homing, where Update sets the position itself. Contact is accepted in either phase. The used
 * flag makes the heal and the removal happen once.
 */
#include "game/economy/DroppedHealthPack.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/run/LevelCharacter.h"

#include <cmath>
#include <utility>

namespace floorbound {

namespace {

// The layer of the character's pickup volume.
constexpr int playerPickupLayer = 22;

} // namespace

void DroppedHealthPack::Initialize(GameBehaviour& parent, Ref<PickupLevel> droppedIn,
                                   const HealthPackSettings* healthPacks, float jumpForce) {
    level = std::move(droppedIn);
    // Cleared first, so that initialising again without settings does not reuse the earlier ones.
    settings.reset();
    if (healthPacks) {
        settings = *healthPacks;
    }
    explosionForce = jumpForce;
    GameBehaviour::Initialize(parent);
}

void DroppedHealthPack::OnInitialize() {
    // Without settings the fields keep their values; in a new pack that means a timer of 0, so
    // homing starts on the first running update, and a heal of 0.
    if (settings) {
        flyTimer = settings->healthPackFlyDelay;
        flySpeed = settings->healthPackFlySpeed;
        healPercentage = settings->healPercentage;
    }
    homing = false;
    SetPosition(Position() + glm::vec3(0, 2, 0));
    if (myBody) {
        Random* random = GetScene().Services().random;
        Random fallback;
        const glm::vec3 point = (random ? *random : fallback).InsideUnitSphere();
        // Taking absolute values keeps the jump from pointing downwards: (-0.5, 0.2, -0.1) at
        // force 5 gives (2.5, 1, 0.5).
        const glm::vec3 jump =
            glm::vec3(std::abs(point.x), std::abs(point.y), std::abs(point.z)) * explosionForce;
        myBody->SetKinematic(false);
        myBody->SetUseGravity(true);
        myBody->SetVelocity(jump);
        myBody->SetAngularVelocity(jump);
    }
}

void DroppedHealthPack::Update() {
    if (used || IsNotRunning()) {
        return;
    }
    const float deltaTime = GetTime().DeltaTime();
    if (!homing) {
        flyTimer -= deltaTime;
        // The frame that ends the free flight does not move the pack; homing begins with the next
        // update.
        if (flyTimer <= 0) {
            StopFlying();
        }
        return;
    }
    const LevelCharacter* character = level ? level->Character() : nullptr;
    if (!character) {
        return;
    }
    const glm::vec3 toCharacter = character->Position() - Position();
    const float distance = glm::length(toCharacter);
    // At zero distance there is no direction, and the division below would give NaN.
    if (distance > 0) {
        // Capped at the distance left so the pack cannot overshoot: at speed 5 a 0.1 s frame
        // allows 0.5 units, but a pack 0.3 away moves 0.3.
        const float step = std::min(distance, flySpeed * deltaTime);
        SetPosition(Position() + toCharacter / distance * step);
    }
}

// Velocity, gravity and dynamic motion are all turned off because Update places the pack from now
// on and physics would pull against it.
void DroppedHealthPack::StopFlying() {
    homing = true;
    if (myBody) {
        myBody->SetVelocity(glm::vec3(0));
        myBody->SetAngularVelocity(glm::vec3(0));
        myBody->SetUseGravity(false);
        myBody->SetKinematic(true);
    }
}

void DroppedHealthPack::OnTriggerEnter(Collider& other) {
    if (used || !level || other.Object().Layer() != playerPickupLayer) {
        return;
    }
    const LevelCharacter* character = level->Character();
    // The layer alone is not enough: the collider must belong to this level's own character.
    if (character && other.Object().GetComponentInParent<LevelCharacter>() == character) {
        TriggerHealOnPlayer();
    }
}

void DroppedHealthPack::TriggerHealOnPlayer() {
    if (used) {
        return;
    }
    if (LevelCharacter* character = level ? level->Character() : nullptr) {
        character->Heal(healPercentage);
    }
    // The pack goes even when there was no character to heal.
    Dispose();
}

void DroppedHealthPack::Dispose() {
    if (used) {
        return;
    }
    used = true;
    GetScene().Destroy(Object());
}

} // namespace floorbound
