/*
 * Holds a follower back until its appearance ends: StartMoving sets canMove, and until then
 * HandleAttack does nothing and StateName answers "appearing". A death runs through the base first
 * and is then reported to the leader.
 */
#include "game/enemies/LittlePackEnemy.h"

#include "engine/animation/Animator.h"
#include "game/enemies/PackEnemy.h"

namespace floorbound {

void LittlePackEnemy::StartMoving() {
    canMove = true;
    if (HasAnimationParameter(walkParameter)) {
        animationController->SetTrigger(walkParameter);
    }
}

void LittlePackEnemy::HandleAttack() {
    if (canMove) {
        Enemy::HandleAttack();
    }
}

void LittlePackEnemy::Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) {
    // A repeated call must not report again, or the leader's count would fall twice for one
    // follower.
    if (!alive) {
        return;
    }
    Enemy::Die(fromObject, projectile, fromExplosion);
    if (myPackLeader) {
        myPackLeader->ReportLittlePackDied();
    }
}

void LittlePackEnemy::SetStateParameters(EnemyState newState) {
    if (HasAnimationParameter(attackParameter)) {
        animationController->SetBool(attackParameter, newState == EnemyState::attacking);
    }
}

std::string LittlePackEnemy::StateName() const {
    return canMove ? Enemy::StateName() : "appearing";
}

} // namespace floorbound
