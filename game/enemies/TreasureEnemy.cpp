/*
 * Lets a carrier spill rewards as it is hurt and dodge from one random point to the next. Both
 * DoDamage overloads pass the health a hit really took to ReportDamageDone, which fills two
 * counters and pays out when one reaches its threshold. Movement alternates between two routines:
 * DoWalking ends by going idle, and DoIdle watches the target until HandleAttack, seeing it in
 * range, switches back to walking.
 */
#include "game/enemies/TreasureEnemy.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyLevel.h"
#include "game/run/LevelCharacter.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace floorbound {

void TreasureEnemy::OnInitialize() {
    Enemy::OnInitialize();
    avoidRangeSqr = avoidanceRange * avoidanceRange;
    curCoinDamage = 0;
    curHealthDamage = 0;
    // Rounded down to whole health points: a fraction of 0.25 with a maximum health of 90 gives
    // 22.5, so a spill every 22 points. A result of 0 turns that kind of spill off.
    coinDropDamage =
        static_cast<std::int32_t>(std::floor(coinSpewPercentage * static_cast<float>(maxHealth)));
    healthDropDamage =
        static_cast<std::int32_t>(std::floor(healthPackSpewPercentage * static_cast<float>(maxHealth)));
    SetState(EnemyState::walking);
}

void TreasureEnemy::SetTarget(Ref<LevelCharacter> newTarget) {
    target = newTarget;
}

void TreasureEnemy::DoDamage(int damage, SceneObject* fromObject, bool /*fromExplosion*/) {
    if (!alive) {
        return;
    }
    const int before = health;
    // The base is always told false, whatever the caller passed. Comparing health before and after
    // counts what was really lost, not the damage asked for; the killing hit still counts, as
    // `alive` is tested before it.
    Enemy::DoDamage(damage, fromObject, false);
    ReportDamageDone(before - health);
}

void TreasureEnemy::DoDamage(const Projectile& projectile, SceneObject* fromObject) {
    if (!alive) {
        return;
    }
    const int before = health;
    Enemy::DoDamage(projectile, fromObject);
    ReportDamageDone(before - health);
}

void TreasureEnemy::ReportDamageDone(int lost) {
    curCoinDamage += lost;
    curHealthDamage += lost;
    // A threshold of 0 (no spill authored, or a tiny carrier) would spill on every hit, even one that
    // took no health.
    if (coinDropDamage > 0 && curCoinDamage >= coinDropDamage) {
        // The surplus is dropped, not carried over: with a threshold of 22, one hit of 50 spills
        // once and counting restarts from 0.
        curCoinDamage = 0;
        if (levelController) {
            levelController->SpawnExtraCurrency(CoinSpillAt(levelController->CurrentLevel()), Position());
        }
    }
    if (healthDropDamage > 0 && curHealthDamage >= healthDropDamage) {
        curHealthDamage = 0;
        if (levelController) {
            levelController->SpawnHealthPack(Position());
        }
    }
}

BigValue TreasureEnemy::CoinSpillAt(int level) const {
    // Whole steps only: level 25 with an increment of 10 makes 2 steps, so a multiplier of 0.5
    // doubles baseCoinDrop. An increment of 0 counts as no steps and avoids dividing by zero.
    const int steps = levelIncrement != 0 ? level / levelIncrement : 0;
    return baseCoinDrop * BigValue(coinDropMultiplier * static_cast<float>(steps) + 1);
}

bool TreasureEnemy::TargetInRange() const {
    if (!target) {
        return false;
    }
    const glm::vec3 offset = target->Position() - Position();
    return glm::dot(offset, offset) <= avoidRangeSqr;
}

void TreasureEnemy::HandleAttack() {
    const bool near = TargetInRange();
    if (navigationAgent) {
        navigationAgent->speed = near ? panicMaxSpeed : normalMaxSpeed;
        navigationAgent->angularSpeed = near ? panicTurnSpeed : normalTurnSpeed;
        navigationAgent->acceleration = near ? panicAcceleration : normalAcceleration;
    }
    // A carrier already walking keeps its destination and only changes pace.
    if (near && currentState == EnemyState::idle) {
        SetState(EnemyState::walking);
    }
}

void TreasureEnemy::OnReachMaxHitTolerance() {
    if (currentState == EnemyState::idle) {
        SetState(EnemyState::walking);
    }
}

Routine TreasureEnemy::DoWalking() {
    targetPosition = GetRandomPosition();
    if (AgentUsable()) {
        navigationAgent->SetDestination(targetPosition);
    }
    // The agent gets one frame with its new destination before the remaining distance is first
    // read. An unusable agent ends the wait too, so the carrier falls back to idle rather than
    // hanging here.
    co_await NextFrame();
    co_await Until([this] { return !AgentUsable() || navigationAgent->RemainingDistance() <= 1; });
    SetState(EnemyState::idle);
}

Routine TreasureEnemy::DoIdle() {
    while (!target) {
        co_await NextFrame();
    }
    // TargetInRange is also false without a target, so the loop has to check for a lost one itself
    // before reading its position.
    while (!TargetInRange()) {
        if (!target) {
            co_return;
        }
        const glm::vec3 toTarget = target->Position() - Position();
        // Turns about the vertical axis only; a target towards +x gives a yaw of 90 degrees.
        // Straight above or below there is no direction to face, so the last rotation is kept.
        if (toTarget.x != 0 || toTarget.z != 0) {
            GetTransform().SetRotation(
                glm::angleAxis(std::atan2(toTarget.x, toTarget.z), glm::vec3(0, 1, 0)));
        }
        co_await NextFrame();
    }
}

glm::vec3 TreasureEnemy::GetRandomPosition() {
    return RandomWalkablePoint([this](Random&) { return avoidanceRange; });
}

void TreasureEnemy::KnockBack(glm::vec3 /*force*/) {}

} // namespace floorbound
