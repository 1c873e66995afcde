#include "game/enemies/TreasureEnemy.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationAreas.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/levels/LevelCharacter.h"
#include "game/levels/LevelController.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace floorbound {

namespace {
// How far from the wanted point a walkable one is looked for.
constexpr float walkableSearchDistance = 5;
} // namespace

void TreasureEnemy::OnInitialize() {
    Enemy::OnInitialize();
    avoidRangeSqr = avoidanceRange * avoidanceRange;
    curCoinDamage = 0;
    curHealthDamage = 0;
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
    if (curCoinDamage >= coinDropDamage) {
        curCoinDamage = 0;
        if (levelController) {
            levelController->SpawnExtraCurrency(CoinSpillAt(levelController->currentLevel), Position());
        }
    }
    if (curHealthDamage >= healthDropDamage) {
        curHealthDamage = 0;
        if (levelController) {
            levelController->SpawnHealthPack(Position());
        }
    }
}

BigValue TreasureEnemy::CoinSpillAt(int level) const {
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
    co_await NextFrame();
    co_await Until([this] { return !AgentUsable() || navigationAgent->RemainingDistance() <= 1; });
    SetState(EnemyState::idle);
}

Routine TreasureEnemy::DoIdle() {
    while (!target) {
        co_await NextFrame();
    }
    while (!TargetInRange()) {
        if (!target) {
            co_return;
        }
        const glm::vec3 toTarget = target->Position() - Position();
        if (toTarget.x != 0 || toTarget.z != 0) {
            GetTransform().SetRotation(
                glm::angleAxis(std::atan2(toTarget.x, toTarget.z), glm::vec3(0, 1, 0)));
        }
        co_await NextFrame();
    }
}

glm::vec3 TreasureEnemy::GetRandomPosition() {
    Random* random = GetScene().Services().random;
    if (!random) {
        return Position();
    }
    glm::vec2 direction = random->InsideUnitCircle();
    direction = glm::dot(direction, direction) > 0 ? glm::normalize(direction) : glm::vec2(1, 0);
    const glm::vec3 wanted = Position() + glm::vec3(direction.x, 0, direction.y) * avoidanceRange;
    const NavigationWorld* navigation = GetScene().GetSystem<NavigationWorld>();
    const auto walkable =
        navigation ? navigation->SamplePosition(wanted, walkableSearchDistance,
                                                NavigationAreas::MaskFromName(NavigationAreas::walkableName))
                   : std::nullopt;
    return walkable ? walkable->position : Position();
}

void TreasureEnemy::KnockBack(glm::vec3 /*force*/) {}

} // namespace floorbound
