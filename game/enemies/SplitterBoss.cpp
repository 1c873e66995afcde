#include "game/enemies/SplitterBoss.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyLevel.h"
#include "game/enemies/EnemySettings.h"

#include <glm/gtc/quaternion.hpp>

#include <span>
#include <string>

namespace floorbound {

void SplitterBoss::OnInitialize() {
    Boss::OnInitialize();
    iterations = Settings().splitterBossSettings.iterations;
    if (initialSplitterBoss) {
        SetupStage(0, 0);
        SetupBossHealthBar();
    }
}

int SplitterBoss::GetBossHealth() const {
    int total = 0;
    for (std::size_t stage = 0; stage < iterations.size(); ++stage) {
        total += CalulateModifiedHealth(iterations[stage].health) << stage;
    }
    DevLog::Log("bossHealth:" + std::to_string(total));
    return total;
}

void SplitterBoss::SetupStage(int iteration, int random) {
    if (iteration < 0 || iteration >= static_cast<int>(iterations.size())) {
        DevLog::LogError("SplitterBoss {0}: no stage {1} in the splitter settings", Object().Path(),
                         iteration);
        return;
    }
    currentIteration = iteration;
    const SplitterBossIteration& stage = iterations[static_cast<std::size_t>(iteration)];
    SetHealth(stage.health);
    SetCollisionDamage(stage.damage);
    // A full bar is a hidden one: only the boss bar shows a splitter's health.
    if (enemyHealthBar) {
        enemyHealthBar->OnHealthChanged(health, health);
    }
    angularSpeed = stage.angularVelocity;

    // Not normalised: the bodies run at moveSpeed × √2.
    Random* source = GetScene().Services().random;
    const bool flip = source && source->Range(0, 2) == 1;
    glm::vec3 direction = random == 0 ? glm::vec3(1, 0, 1) : glm::vec3(-1, 0, 1);
    if (flip) {
        direction = -direction;
    }
    rollingDirection = direction;
    if (body) {
        body->SetVelocity(direction * stage.moveSpeed);
    }
}

void SplitterBoss::FixedUpdate() {
    if (!alive || !body) {
        return;
    }
    KeepRolling(glm::vec3(0));
    const glm::vec3 axis = glm::cross(body->Velocity(), glm::vec3(0, -1, 0));
    if (glm::dot(axis, axis) <= 0) {
        return;
    }
    Transform& model = animationController ? animationController->GetTransform() : GetTransform();
    const float angle = glm::radians(angularSpeed * GetTime().FixedDeltaTime());
    model.SetRotation(glm::angleAxis(angle, glm::normalize(axis)) * model.Rotation());
}

void SplitterBoss::OnContact(const Collision& collision) {
    PlayContactEffects(collisionEffects, collision, true);
    if (alive) {
        const std::span<const ContactPoint> contacts = collision.Contacts();
        KeepRolling(contacts.empty() ? glm::vec3(0) : contacts.front().normal);
    }
}

// The physics drops bounces that close slower than its bounce threshold, and a character pushed aside
// or against a wall soaks up the push, so a body left to the physics alone ends up crawling along a
// wall. Instead it runs at its stage's speed along a diagonal at every step: on each axis the way it is
// going, or, where that was lost, the way the last contact pushed it.
void SplitterBoss::KeepRolling(glm::vec3 push) {
    if (!body || currentIteration < 0 || currentIteration >= static_cast<int>(iterations.size())) {
        return;
    }
    const glm::vec3 velocity = body->Velocity();
    const auto sideOf = [](float value, float fallback) {
        constexpr float still = 0.1f;
        return value > still ? 1.0f : value < -still ? -1.0f : fallback;
    };
    rollingDirection.x = sideOf(velocity.x, sideOf(push.x, rollingDirection.x));
    rollingDirection.z = sideOf(velocity.z, sideOf(push.z, rollingDirection.z));
    body->SetVelocity(rollingDirection * iterations[static_cast<std::size_t>(currentIteration)].moveSpeed);
}

void SplitterBoss::Die(SceneObject* fromObject, const Projectile* /*projectile*/, bool /*fromExplosion*/) {
    if (!alive) {
        return;
    }
    currentIteration += 1;
    deathEffects.DoPizzazz(particleController.Get(), GetTransform(), fromObject ? fromObject->Layer() : 0);
    if (currentIteration < static_cast<int>(iterations.size())) {
        SplitInto(iterations[static_cast<std::size_t>(currentIteration)]);
    }
    alive = false;
    StopAllRoutines();
    setStateRoutine = {};
    currentStateRoutine = {};
    knockBackRoutine = {};
    // The two new bodies are already counted, so this death does not clear the room.
    if (levelController) {
        levelController->EnemyDestroyed(*this);
    }
    Object().SetActive(false);
    ReturnHealthBar();
}

void SplitterBoss::SplitInto(const SplitterBossIteration& stage) {
    ContentLibrary* content = GetScene().Services().content;
    if (!stage.objectTemplate || !content) {
        DevLog::LogError("SplitterBoss {0}: stage {1} has no template", Object().Path(), currentIteration);
        return;
    }
    Transform* parent = GetTransform().Parent();
    for (int random = 0; random < 2; ++random) {
        SceneObject* created =
            content->Instantiate(GetScene(), *stage.objectTemplate, Position(), GetTransform().Rotation(),
                                 parent ? &parent->Object() : nullptr);
        Enemy* enemy = created ? created->GetComponent<Enemy>() : nullptr;
        if (!enemy) {
            if (created) {
                DevLog::LogError("SplitterBoss {0}: stage template \"{1}\" has no Enemy on its root",
                                 Object().Path(), stage.objectTemplate->name);
                GetScene().Destroy(*created);
            }
            continue;
        }
        if (levelController) {
            levelController->AddAndInitializeEnemy(*enemy);
        }
        if (auto* splitter = dynamic_cast<SplitterBoss*>(enemy)) {
            splitter->SetupStage(currentIteration, random);
            continue;
        }
        // Any other enemy is an ordinary one with the stage's tuning.
        enemy->moveSpeed = stage.moveSpeed;
        if (enemy->navigationAgent) {
            enemy->navigationAgent->speed = stage.moveSpeed;
        }
        enemy->SetHealth(stage.health);
        enemy->SetCollisionDamage(stage.damage);
    }
}

std::string SplitterBoss::BossState() const {
    return "stage " + std::to_string(currentIteration);
}

} // namespace floorbound
