/*
 * Flies one pooled shot from launch to removal. SetProjectile stores the shot's record and
 * launches it; every physics step FixedUpdate advances the body, which reports back through
 * OnFlightContact and OnFlightVolume. Walls end up in OnContact and enemies in HitEnemy, and both
 * spend the bounces, ricochets and piercing counted in the projectile's own record. Removal goes
 * through the weapon when there is one, otherwise the object is only hidden.
 */
#include "game/combat/ProjectileComponent.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/combat/ProjectileController.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyTrigger.h"

namespace floorbound {

// Body and trails are searched only while unset, so a repeated run keeps them; the visual settings
// are read afresh from the weapon, which must be set before.
void ProjectileComponent::OnInitialize() {
    if (!body) {
        body = Ref<ProjectileFlight>(Object().GetComponentInChildren<ProjectileFlight>(true));
    }
    if (trailRenderers.empty()) {
        std::vector<TrailRenderer*> trails;
        Object().GetComponentsInChildren<TrailRenderer>(trails, true);
        for (TrailRenderer* trail : trails) {
            trailRenderers.emplace_back(trail);
        }
    }
    const ProjectileSetting* setting =
        projectileController ? projectileController->projectileSettings.GetProjectileSettings(type) : nullptr;
    hasVisualSettings = setting != nullptr;
    visualSettings = setting ? *setting : ProjectileSetting{};
}

void ProjectileComponent::SetController(ProjectileController& controller) {
    projectileController = Ref<ProjectileController>(controller);
}

void ProjectileComponent::SetProjectile(const floorbound::Projectile& newProjectile) {
    // Assignment, not the copy constructor: this record is the shot itself, with its ricochet range.
    projectile = newProjectile;
    // The object moves before Launch, which reads its position to work out the heading.
    GetTransform().SetPosition(projectile.startPosition);
    if (body) {
        body->Launch(glm::vec3(0));
    }
    Launch(projectile.direction);
    PlayEffect(visualSettings.muzzleParticles);
    // A reused object may still remember the enemy that ended its previous flight; without the
    // reset it could not hit that enemy first.
    lastEnemyHit.Reset();
}

void ProjectileComponent::Launch(glm::vec3 direction) {
    // A unit direction at speed 0.1 gives 0.1 × 120 = 12 units per second.
    const glm::vec3 velocity = direction * projectile.speed * speedFactor;
    if (body) {
        body->SetVelocity(velocity);
    }
    // A zero velocity names no direction to look along, so the object keeps its old rotation.
    if (glm::dot(velocity, velocity) > 0) {
        const glm::vec3 position = GetTransform().Position();
        // Straight up or down has no horizontal heading; turn about another up axis then.
        const glm::vec3 up = glm::abs(direction.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        GetTransform().LookAt(position + velocity, up);
    }
}

void ProjectileComponent::ResetTrailRenderers() {
    for (const Ref<TrailRenderer>& trail : trailRenderers) {
        if (trail) {
            trail->Clear();
        }
    }
}

void ProjectileComponent::FixedUpdate() {
    // Cleared before the body advances, since the contacts of this step are reported from inside
    // Advance.
    bouncedThisFrame = false;
    if (body) {
        body->Advance(GetTime().FixedDeltaTime(), *this);
    }
}

void ProjectileComponent::OnFlightContact(const RaycastHit& hit) {
    if (hit.collider) {
        OnContact(*hit.collider);
    }
}

void ProjectileComponent::OnFlightVolume(Collider& volume) {
    if (EnemyTrigger* trigger = volume.Object().GetComponent<EnemyTrigger>()) {
        trigger->Struck(*this);
    }
}

// Only a wall sets bouncedThisFrame; contacts with other layers just let the last enemy be hit
// again.
void ProjectileComponent::OnContact(Collider& other) {
    if (bouncedThisFrame || !Object().ActiveInHierarchy()) {
        return;
    }
    if (other.Object().Layer() == wallLayer) {
        PlayEffect(visualSettings.environmentImpactParticles);
        if (projectile.bounces <= 0) {
            ResetTrailRenderers();
            if (projectileController) {
                projectileController->Land(*this);
            } else {
                Remove();
            }
        }
        projectile.bounces -= 1;
        bouncedThisFrame = true;
    }
    lastEnemyHit.Reset();
}

void ProjectileComponent::HitEnemy(Enemy& enemy) {
    // A projectile already removed this step (a wall, an earlier enemy) hits nothing more.
    if (!Object().ActiveInHierarchy() || lastEnemyHit.Get() == &enemy || !enemy.IsAlive()) {
        return;
    }
    // Remembered before the modifiers and the enemy react, so a repeated report of the same enemy
    // is turned away by the check above.
    lastEnemyHit = Ref<Enemy>(enemy);
    if (projectileController) {
        // The weapon's modifiers meet the enemy before the hit itself is applied.
        projectileController->EnemyHit(enemy);
    }
    enemy.Hit(Object(), projectile, GetTransform().Position());
    PlayEffect(visualSettings.impactParticles);

    // Ricochet goes before piercing: while ricochets are left, a hit either turns the shot to
    // another enemy or ends it, and piercing stays unspent.
    if (projectile.ricochet > 0) {
        projectile.ricochet -= 1;
        const glm::vec3 position = GetTransform().Position();
        Enemy* next =
            projectileController
                ? projectileController->GetClosestEnemyExcept(position, &enemy, projectile.ricochetRange)
                : nullptr;
        if (next) {
            const glm::vec3 towardsNext = next->Position() - position;
            // Two enemies at the same spot give a zero vector, which cannot be normalised; the old
            // direction is kept then.
            projectile.direction =
                glm::dot(towardsNext, towardsNext) > 0 ? glm::normalize(towardsNext) : projectile.direction;
            Launch(projectile.direction);
            return;
        }
        ResetTrailRenderers();
        Remove();
        return;
    }
    // With piercing 2 and no ricochet, the shot passes through two enemies (2 to 1, 1 to 0) and
    // ends at the third.
    if (projectile.piercing <= 0) {
        ResetTrailRenderers();
        Remove();
        return;
    }
    projectile.piercing -= 1;
}

void ProjectileComponent::Remove() {
    if (projectileController) {
        projectileController->RemoveProjectile(*this);
    } else {
        Object().SetActive(false);
    }
}

void ProjectileComponent::PlayEffect(int effect) {
    if (projectileController && projectileController->particleController) {
        projectileController->particleController->FireParticles(effect, GetTransform());
    }
}

} // namespace floorbound
