/*
 * Launches a thrown grenade on an arc, moves it in physics steps and blows it up on contact.
 * Initialize arms it through _isActive; FixedUpdate then pulls and spins it until OnTriggerEnter
 * sets it off or it drops too low. Both endings pass through Finish, which disarms it, runs the
 * thrower's callback and destroys the object.
 */
#include "game/enemies/EnemyGrenade.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/run/LevelCharacter.h"
#include "game/util/ThrowOnArc.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace floorbound {

void EnemyGrenade::Initialize(Enemy& owner, glm::vec3 target, int grenadeDamage, float grenadeArea,
                              std::function<void()> callback) {
    GameBehaviour::Initialize(owner);
    ownerName = owner.Object().Name();
    particleController = owner.particleController;
    explosionDamage = grenadeDamage;
    explosionRadius = grenadeArea;

    gravity = ThrowOnArc(body.Get(), GetTransform().Position(), timeToTarget, target, maxThrowHeigth);
    randomCalculatedRotation = RandomTumble(GetScene().Services().random, randomAngularVelocity);
    _isActive = true;
    _storedCallback = std::move(callback);
}

void EnemyGrenade::OnSpawnGrenade() {
    PlayEffects(spawnEffects);
}

void EnemyGrenade::FixedUpdate() {
    if (!_isActive) {
        return;
    }
    if (body && gravity != 0) {
        // The arc was computed for an acceleration of `gravity`, whatever the body's mass.
        body->AddForce(glm::vec3(0, -gravity, 0), ForceMode::acceleration);
    }
    if (meshToRotate && randomCalculatedRotation != glm::vec3(0)) {
        Transform& model = meshToRotate->GetTransform();
        // Multiplying on the right turns the model about its own axes. The angles are per physics
        // step and not scaled by time, so a value of 10 adds ten degrees each step.
        model.SetLocalRotation(model.LocalRotation() * glm::quat(glm::radians(randomCalculatedRotation)));
    }
    if (GetTransform().Position().y < lostBelowHeight) {
        // Going straight to Finish skips the damage and the explosion effects, but the thrower's
        // callback still runs.
        Finish();
    }
}

void EnemyGrenade::OnTriggerEnter(Collider& other) {
    const int layer = other.Object().Layer();
    // Until Initialize has armed it, a grenade already on show can touch a wall or the floor
    // without going off.
    if (_isActive && (layer == wallLayer || layer == grenadeSurfaceLayer)) {
        Explode();
    }
}

void EnemyGrenade::Explode() {
    if (!_isActive) {
        return;
    }
    const glm::vec3 at = GetTransform().Position();
    PlayEffects(explosionEffects);
    if (PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>()) {
        std::vector<LevelCharacter*> hurt;
        // The mask has only bit 11 set (1 << 11 = 2048), so colliders on other layers are never
        // looked at.
        for (Collider* collider :
             physics->OverlapSphere(at, explosionRadius, std::int32_t{1} << characterLayer)) {
            LevelCharacter* character = collider->Object().GetComponentInParent<LevelCharacter>();
            // A character with several volumes in the blast is hurt once.
            if (character && std::find(hurt.begin(), hurt.end(), character) == hurt.end()) {
                hurt.push_back(character);
                character->DoDamage(ownerName, Object().Layer(), at, explosionDamage);
            }
        }
    }
    Finish();
}

void EnemyGrenade::Finish() {
    // Cleared before the callback runs, so that a call to Explode from inside it returns at once.
    _isActive = false;
    // Taken out first: the callback may reach back to this grenade.
    std::function<void()> callback = std::move(_storedCallback);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    _storedCallback = nullptr;
    if (callback) {
        callback();
    }
    GetScene().Destroy(Object());
}

void EnemyGrenade::PlayEffects(const PizzazzOnEvent& effects) {
    effects.DoPizzazz(particleController.Get(), GetTransform(), -1);
}

} // namespace floorbound
