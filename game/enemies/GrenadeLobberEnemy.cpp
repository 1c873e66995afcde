/*
 * Runs the lobber's attack as a handover between game states and the throw animation. HandleAttack
 * or OnInRange moves an idle lobber to attacking; the animation then calls ThrowGrenade, which
 * builds the grenade, picks a landing spot and marks it, and CompleteThrowing, which sets the
 * lobber walking. The grenade gets a callback that hides its marker, and a hidden marker is what
 * GetIndicator looks for on the next throw.
 */
#include "game/enemies/GrenadeLobberEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyGrenade.h"
#include "game/enemies/Indicator.h"
#include "game/run/LevelCharacter.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace floorbound {

void GrenadeLobberEnemy::OnInitialize() {
    Enemy::OnInitialize();
    // The same scaling, in the same order, as the attack damage.
    const int baseDamage = grenadeDamage;
    // SetAttackDamage leaves its result in attackDamage, so that field serves as scratch space
    // here: the enemy's own value is saved first and put back once grenadeDamage has taken the
    // scaled one.
    const int savedAttackDamage = attackDamage;
    SetAttackDamage(baseDamage);
    grenadeDamage = attackDamage;
    attackDamage = savedAttackDamage;
}

void GrenadeLobberEnemy::HandleAttack() {
    // Asked only once the room's enemies may act, so that the turn is not restarted every frame before.
    if (!EnemiesEnabled() || currentState != EnemyState::idle || !inAttackRange()) {
        return;
    }
    SetState(EnemyState::attacking);
    if (HasAnimationParameter(walkParameter)) {
        animationController->SetBool(walkParameter, false);
    }
    Transform& model = animationController ? animationController->GetTransform() : GetTransform();
    glm::vec3 towards = target->Position() - model.Position();
    towards.y = 0;
    // A target straight above or below leaves no horizontal direction to face, so the turn is
    // skipped.
    if (glm::dot(towards, towards) > 0) {
        // Facing the point one unit away towards the target: a turn about the up axis only.
        const glm::quat facing = glm::angleAxis(std::atan2(towards.x, towards.z), glm::vec3(0, 1, 0));
        // Yaw 0 faces +z: a target along +x gives atan2(1, 0), a quarter turn.
        Tweens::Rotate(model, facing, lookAtPlayerRotationTime).SetEase(Ease::Linear);
    }
}

void GrenadeLobberEnemy::OnInRange(SceneObject& /*other*/) {
    if (currentState == EnemyState::idle) {
        SetState(EnemyState::attacking);
    }
}

void GrenadeLobberEnemy::OnReachMaxHitTolerance() {
    if (currentState == EnemyState::walking) {
        SetState(EnemyState::idle);
    }
}

Routine GrenadeLobberEnemy::DoAttacking() {
    // The throw animation runs the attack: ThrowGrenade, then CompleteThrowing.
    co_await NextFrame();
}

void GrenadeLobberEnemy::OnContact(const Collision& collision) {
    if (collision.Object().Layer() == wallLayer && currentState != EnemyState::attacking) {
        SetState(EnemyState::idle);
    }
}

void GrenadeLobberEnemy::ThrowGrenade() {
    ContentLibrary* content = GetScene().Services().content;
    // Tested at the release, not at the start of the attack: the lobber may have died or lost its
    // target during the animation.
    if (!alive || !target || !grenadeTemplate || !content) {
        return;
    }
    const glm::vec3 from = projectileSocket ? projectileSocket->GetTransform().Position() : Position();
    Transform* parent = GetTransform().Parent();
    // The grenade becomes a sibling of the lobber rather than its child, so it does not move along
    // with its thrower.
    SceneObject* created = content->Instantiate(GetScene(), *grenadeTemplate, from, glm::quat(1, 0, 0, 0),
                                                parent ? &parent->Object() : nullptr);
    EnemyGrenade* grenade = created ? created->GetComponent<EnemyGrenade>() : nullptr;
    if (!grenade) {
        if (created) {
            DevLog::LogError(
                "GrenadeLobberEnemy {0}: grenadeTemplate \"{1}\" has no EnemyGrenade on its root",
                Object().Path(), grenadeTemplate->name);
            GetScene().Destroy(*created);
        }
        return;
    }

    glm::vec3 landing = target->Position();
    landing.y -= 0.5f;
    if (Random* random = GetScene().Services().random) {
        // The circle point already has a length of 0 to 1, so the drawn value is the widest
        // possible scatter, not the exact distance: point (0.5, 0) with a draw of 2 shifts the
        // landing by 1 in x. Without a random source the grenade aims straight at the target.
        const glm::vec2 offset = random->InsideUnitCircle() * minMaxOffset.GetRandom(*random);
        landing.x += offset.x;
        landing.z += offset.y;
    }

    Ref<Indicator> marker(GetIndicator());
    if (marker) {
        marker->ShowIndicator(landing, indicatorStartAlpha, indicatorEndAlpha, indicatorFadeDuration,
                              grenadeArea);
    }
    // The lambda holds its own copy of the reference because it runs long after this method has
    // returned; the marker may be gone by then, or may never have been made.
    grenade->Initialize(*this, landing, grenadeDamage, grenadeArea, [marker] {
        if (marker) {
            marker->SetActive(false);
        }
    });
}

void GrenadeLobberEnemy::CompleteThrowing() {
    SetState(EnemyState::walking);
}

Indicator* GrenadeLobberEnemy::GetIndicator() {
    // Grenades in flight together each need a marker, so the list grows only when every existing
    // one is showing.
    for (const Ref<Indicator>& marker : _indicatorList) {
        if (marker && !marker->IsActive()) {
            return marker.Get();
        }
    }
    ContentLibrary* content = GetScene().Services().content;
    if (!grenadeIndicatorTemplate || !content) {
        return nullptr;
    }
    Transform* parent = GetTransform().Parent();
    SceneObject* created = content->Instantiate(GetScene(), *grenadeIndicatorTemplate, Position(),
                                                glm::quat(1, 0, 0, 0), parent ? &parent->Object() : nullptr);
    Indicator* marker = created ? created->GetComponent<Indicator>() : nullptr;
    if (!marker) {
        if (created) {
            DevLog::LogError(
                "GrenadeLobberEnemy {0}: grenadeIndicatorTemplate \"{1}\" has no Indicator on its root",
                Object().Path(), grenadeIndicatorTemplate->name);
            GetScene().Destroy(*created);
        }
        return nullptr;
    }
    // Hidden until ShowIndicator places it, so it never appears at the lobber's feet, where it was
    // created.
    marker->SetActive(false);
    _indicatorList.emplace_back(marker);
    return marker;
}

} // namespace floorbound
