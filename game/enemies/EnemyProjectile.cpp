/*
 * Fires a pooled shot, flies it and hands it back to its pool. SetDirection launches the body, and
 * FixedUpdate advances it with this object as listener, so walls are reported to OnFlightContact
 * and volumes to OnFlightVolume. A wall leads to Deactivate, while a volume's
 * EnemyProjectileTarget receives the shot and decides what follows.
 */
#include "game/enemies/EnemyProjectile.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/effects/ParticleController.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/EnemyProjectileTarget.h"

namespace floorbound {

void EnemyProjectile::Initialize(Enemy& owner) {
    GameBehaviour::Initialize(owner);
    ownerName = owner.Object().Name();
    particleController = owner.particleController;
}

void EnemyProjectile::OnInitialize() {
    if (!body) {
        body = Ref<ProjectileFlight>(Object().GetComponentInChildren<ProjectileFlight>(true));
    }
    // Searched only while the list is empty, so initialising a reused shot does not add its trails
    // again.
    if (trailRenderers.empty()) {
        std::vector<TrailRenderer*> trails;
        Object().GetComponentsInChildren<TrailRenderer>(trails, true);
        for (TrailRenderer* trail : trails) {
            trailRenderers.emplace_back(trail);
        }
    }
}

void EnemyProjectile::SetPool(EnemyProjectilePool& pool) {
    enemyProjectilePool = Ref<EnemyProjectilePool>(pool);
}

void EnemyProjectile::SetDirection(glm::vec3 direction) {
    const glm::vec3 velocity = direction * speed;
    if (body) {
        body->Launch(velocity);
    }
    // With a zero speed or direction there is no course to face, so the rotation is left alone.
    if (glm::dot(velocity, velocity) > 0) {
        const glm::vec3 position = GetTransform().Position();
        // An up vector parallel to the view direction leaves the roll undefined. A direction with
        // y at 1 or -1 therefore takes the z axis as up, while one with y at 0.5 keeps the y axis.
        const glm::vec3 up = glm::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        GetTransform().LookAt(position + velocity, up);
    }
    // Played after the turn, so the effects receive a transform that already faces along the
    // course.
    fireEffects.DoPizzazz(particleController.Get(), GetTransform(), -1);
}

void EnemyProjectile::ResetTrailRenderers() {
    for (const Ref<TrailRenderer>& trail : trailRenderers) {
        if (trail) {
            trail->Clear();
        }
    }
}

void EnemyProjectile::Deactivate(int layer) {
    // A shot that is already hidden ends without impact effects.
    if (Object().ActiveInHierarchy()) {
        impactEffects.DoPizzazz(particleController.Get(), GetTransform(), layer);
    }
    ResetTrailRenderers();
    if (body) {
        body->Stop();
    }
    if (enemyProjectilePool) {
        enemyProjectilePool->Deactivate(*this, true);
    } else {
        Object().SetActive(false);
    }
}

void EnemyProjectile::FixedUpdate() {
    if (body) {
        body->Advance(GetTime().FixedDeltaTime(), *this);
    }
}

void EnemyProjectile::OnFlightContact(const RaycastHit& hit) {
    // Only walls end the flight; the character is met through its hit volume.
    if (hit.collider && hit.collider->Object().Layer() == wallLayer) {
        Deactivate(wallLayer);
    }
}

void EnemyProjectile::OnFlightVolume(Collider& volume) {
    // A volume without this component is ignored, and the flight goes on through it.
    if (EnemyProjectileTarget* target = volume.Object().GetComponent<EnemyProjectileTarget>()) {
        target->HitByProjectile(*this);
    }
}

} // namespace floorbound
