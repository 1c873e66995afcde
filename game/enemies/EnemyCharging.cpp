/*
 * Drives an enemy through a cycle of stun, turning to its target, winding up and charging in a
 * straight line. The first three run inside the idle routine, which ends by requesting attacking;
 * the attacking routine then drives the body until contact with a blocking layer requests idle
 * again. targetPosition carries the aim from one routine to the other, and phase, set as they run,
 * tells StateName which part is under way.
 */
#include "game/enemies/EnemyCharging.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/run/LevelCharacter.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace floorbound {

namespace {

// The charger's model faces along its negative forward axis: the yaw that turns that way to `direction`.
glm::quat YawFacing(glm::vec3 direction) {
    // For direction (1, 0, 0) the yaw is -90 degrees, which turns local -Z to +X. A zero direction
    // has no meaningful yaw, so callers test for it first.
    return glm::angleAxis(std::atan2(-direction.x, -direction.z), glm::vec3(0, 1, 0));
}

} // namespace

float EnemyCharging::Draw(const MinMaxFloat& range) const {
    Random* random = GetScene().Services().random;
    // Without a random source every draw gives the range's minimum.
    return random ? range.GetRandom(*random) : range.min;
}

void EnemyCharging::SetAnimationBool(const std::string& name, bool value) {
    if (HasAnimationParameter(name)) {
        animationController->SetBool(name, value);
    }
}

void EnemyCharging::OnInRange(SceneObject& /*other*/) {
    if (currentState == EnemyState::idle) {
        SetState(EnemyState::attacking);
    }
}

Routine EnemyCharging::DoIdle() {
    phase = Phase::stunned;
    if (body) {
        body->SetVelocity(glm::vec3(0));
    }
    if (dustClouds) {
        dustClouds->Stop(true, ParticleStopBehaviour::stopEmitting);
    }
    SetAnimationBool(chargingParameter, false);
    SetAnimationBool(stunnedParameter, true);
    co_await WaitForScaledTime(Draw(stunTime));

    SetAnimationBool(stunnedParameter, false);
    // Nothing to charge at: wait for a target.
    co_await Until([this] { return static_cast<bool>(target); });
    phase = Phase::turning;
    const float turning = Draw(waitTime);
    for (float elapsed = 0; elapsed < turning; elapsed += GetTime().DeltaTime()) {
        if (body) {
            // Bodies it was pushed by while stunned must not carry it off.
            body->SetVelocity(glm::vec3(0));
        }
        if (target) {
            glm::vec3 fromTarget = Position() - target->Position();
            fromTarget.y = 0;
            if (fromTarget.x != 0 || fromTarget.z != 0) {
                GetTransform().SetRotation(YawFacing(-fromTarget));
            }
        }
        co_await NextFrame();
    }

    phase = Phase::windingUp;
    // The aim is fixed here, so a character who moves during the wind-up is charged at where it
    // stood.
    targetPosition = target ? target->Position() : Position();
    SetAnimationBool(chargingParameter, true);
    const float windingUp = Draw(chargeTime);
    for (float elapsed = 0; elapsed < windingUp;) {
        // Time is added before use: half a second in, the run speed is 1.5.
        elapsed += GetTime().DeltaTime();
        if (HasAnimationParameter(runSpeedParameter)) {
            animationController->SetFloat(runSpeedParameter, elapsed + 1);
        }
        co_await NextFrame();
    }
    SetState(EnemyState::attacking);
}

Routine EnemyCharging::DoAttacking() {
    phase = Phase::charging;
    // Along the floor: a target standing higher or lower must not lift the charge off it.
    glm::vec3 direction = targetPosition - Position();
    direction.y = 0;
    if (glm::dot(direction, direction) <= 0) {
        // The character stood on the charger's spot: straight on the way it faces.
        direction = -GetTransform().Forward();
        // Flattened again because a tilted body's forward axis can have a vertical part.
        direction.y = 0;
    }
    const glm::vec3 velocity =
        glm::dot(direction, direction) > 0 ? glm::normalize(direction) * chargeSpeed : glm::vec3(0);
    // The dust trail marks the charge's path.
    if (dustClouds) {
        dustClouds->Play();
    }
    // The loop has no exit of its own; a state change ends it. Velocity is set anew each frame so
    // that a push cannot slow or bend the charge for long.
    for (;;) {
        if (body) {
            body->SetVelocity(velocity);
        }
        if (velocity.x != 0 || velocity.z != 0) {
            GetTransform().SetRotation(YawFacing(velocity));
        }
        co_await NextFrame();
    }
}

void EnemyCharging::OnContact(const Collision& collision) {
    if (currentState != EnemyState::attacking) {
        return;
    }
    // Each layer is one bit of the mask: layer 10 tests 1 << 10 = 1024.
    if ((LayerMask(blockLayers) & (std::int32_t{1} << collision.Object().Layer())) != 0) {
        SetState(EnemyState::idle);
    }
}

void EnemyCharging::Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) {
    // Tested here as well as in the base, so that a repeated call does not destroy the pointer
    // twice.
    if (!alive) {
        return;
    }
    if (pointer) {
        GetScene().Destroy(*pointer);
    }
    Enemy::Die(fromObject, projectile, fromExplosion);
}

std::string EnemyCharging::StateName() const {
    // phase changes only once a routine runs, so it can lag behind currentState: after a wall hit
    // it may still be charging while the state is idle, and the base name is returned.
    switch (phase) {
    case Phase::stunned:
        return currentState == EnemyState::idle ? "stunned" : Enemy::StateName();
    case Phase::turning:
        return "turning";
    case Phase::windingUp:
        return "winding up";
    case Phase::charging:
        break;
    }
    return currentState == EnemyState::attacking ? "charging" : Enemy::StateName();
}

} // namespace floorbound
