/*
 * Runs a leader round a cycle of states: DoIdle waits and then walks, DoWalking picks a random
 * target, HandleAttack notices the arrival and switches to attacking, and DoAttacking calls
 * followers and goes back to idle. needNewDestination marks a walk as finished, so that
 * HandleAttack ignores it until DoWalking clears the flag. littleEnemyCount ties leader and
 * followers together: it rises with a successful call and falls when a follower reports its death.
 */
#include "game/enemies/PackEnemy.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyLevel.h"
#include "game/enemies/LittlePackEnemy.h"

namespace floorbound {

void PackEnemy::OnInitialize() {
    Enemy::OnInitialize();
    needNewDestination = false;
    targetPosition = Position();
}

void PackEnemy::SetStateParameters(EnemyState newState) {
    if (HasAnimationParameter(walkParameter)) {
        animationController->SetBool(walkParameter, newState == EnemyState::walking);
    }
    if (HasAnimationParameter(attackParameter)) {
        animationController->SetBool(attackParameter, newState == EnemyState::attacking);
    }
}

void PackEnemy::HaltForStateChange() {
    navigationAgent->SetDestination(Position());
}

void PackEnemy::HandleAttack() {
    if (!alive || needNewDestination || currentState != EnemyState::walking) {
        return;
    }
    const glm::vec3 offset = targetPosition - Position();
    // Compares squared lengths, so arrival means within 1 unit: an offset of (0.5, 0, 0.5) gives
    // 0.5 and counts, while (1, 0, 1) gives 2 and does not.
    if (glm::dot(offset, offset) <= 1) {
        SetState(EnemyState::attacking);
        needNewDestination = true;
    }
}

Routine PackEnemy::DoIdle() {
    if (firstInit) {
        co_await NextFrame();
    } else if (!ignoreFirstIdle) {
        Random* random = GetScene().Services().random;
        co_await WaitForScaledTime(random ? random->Range(randomIdleStayTime.min, randomIdleStayTime.max)
                                          : randomIdleStayTime.min);
    }
    SetState(EnemyState::walking);
}

Routine PackEnemy::DoWalking() {
    needNewDestination = false;
    targetPosition = GetRandomPosition();
    if (AgentUsable()) {
        navigationAgent->SetDestination(targetPosition);
    }
    co_await NextFrame();
}

Routine PackEnemy::DoAttacking() {
    if (!alive) {
        co_return;
    }
    firstInit = false;
    for (int turn = 0; turn < spawnCount; ++turn) {
        // With maxSpawn 5, spawnCount 2 and 4 followers alive, the first turn brings the count to
        // 5 and the second is skipped, unless a follower dies during the wait between them. A
        // skipped turn takes no time.
        if (littleEnemyCount >= maxSpawn) {
            continue;
        }
        if (!CallFollower()) {
            break;
        }
        littleEnemyCount += 1;
        co_await Seconds(intervalBetweenSpawn);
    }
    // Gives up at least one frame even when no turn called a follower and so none waited.
    co_await NextFrame();
    SetState(EnemyState::idle);
}

LittlePackEnemy* PackEnemy::CallFollower() {
    ContentLibrary* content = GetScene().Services().content;
    if (!littlePackTemplate || !content) {
        DevLog::LogError("{0}: littlePackTemplate is not set", Object().Path());
        return nullptr;
    }
    glm::vec2 direction{1, 0};
    if (Random* random = GetScene().Services().random) {
        // Normalising puts the follower on the circle rather than inside it: a draw of (0.3, 0.4)
        // becomes (0.6, 0.8), which at distance 0.5 is 0.3 along x and 0.4 along z. A zero draw
        // has no direction to normalise, so (1, 0) stays.
        const glm::vec2 drawn = random->InsideUnitCircle();
        direction = glm::dot(drawn, drawn) > 0 ? glm::normalize(drawn) : direction;
    }
    glm::vec3 at = Position() + glm::vec3(direction.x, 0, direction.y) * distanceFromSpawner;
    // A leader beside a wall would put the follower inside it or beyond it, where it can neither reach
    // the character nor be shot, and the room would never clear: it comes out on the walkable area the
    // leader can reach, else at the leader's feet.
    const NavigationWorld* navigation = GetScene().GetSystem<NavigationWorld>();
    if (navigation && navigation->HasMesh()) {
        const auto walkable = navigation->SamplePosition(at, distanceFromSpawner + 1);
        const bool reachable = walkable && navigation->CalculatePath(Position(), walkable->position).status ==
                                               NavigationPathStatus::complete;
        at = reachable ? walkable->position : Position();
    }
    // Made under the leader's own parent, as its sibling, so that the leader's movement does not
    // carry it along.
    SceneObject* created =
        content->Instantiate(GetScene(), *littlePackTemplate, at, glm::quat(1, 0, 0, 0),

                             GetTransform().Parent() ? &GetTransform().Parent()->Object() : nullptr);
    if (!created) {
        return nullptr;
    }
    auto* follower = created->GetComponent<LittlePackEnemy>();
    if (!follower) {
        DevLog::LogError("{0}: littlePackTemplate makes no LittlePackEnemy", Object().Path());
        GetScene().Destroy(*created);
        return nullptr;
    }
    // Set before the level initialises the follower, so that a death from then on can reach the
    // leader.
    follower->myPackLeader = Ref<PackEnemy>(*this);
    if (levelController) {
        levelController->AddAndInitializeEnemy(*follower);
    }
    return follower;
}

void PackEnemy::OnReachMaxHitTolerance() {
    if (currentState == EnemyState::walking) {
        needNewDestination = true;
        SetState(EnemyState::attacking);
    }
}

void PackEnemy::ReportLittlePackDied() {
    littleEnemyCount -= 1;
}

std::string PackEnemy::StateName() const {
    return currentState == EnemyState::attacking ? "calling" : Enemy::StateName();
}

} // namespace floorbound
