/*
 * Runs the character from its creation to its death. Each physics step lowers the hit cooldown,
 * moves the body by the joystick, advances the reload, chooses and shoots at a target, then turns
 * the visuals and the ring. Enemy contacts and enemy shots meet in DoDamage, which works out the
 * new health and calls Die when it reaches zero. Events of the run, the permanent upgrades and the
 * enemy registry arrive through listeners that OnInitialize adds, so the references must be set
 * before it runs. After death isAlive shuts off the physics step, further hits and lifesteal.
 */
#include "game/combat/PlayerInstance.h"

#include "engine/animation/Animator.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/services/TimeSource.h"
#include "engine/tween/Tweens.h"
#include "game/combat/EnemyRegistry.h"
#include "game/combat/JoyStick.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerInstanceSettings.h"
#include "game/combat/PlayerInterface.h"
#include "game/combat/PlayerOptions.h"
#include "game/combat/ProjectileController.h"
#include "game/economy/PermanentUpgradeController.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/RagDollController.h"
#include "game/run/GameloopController.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {
// Collision lets the enemy and boss layers through; the projectile layer is only handed to
// DoDamage as the layer of a shot, since HitByProjectile has no collider to read it from.
constexpr int enemyProjectileLayer = 9;
constexpr int enemyLayer = 12;
constexpr int bossLayer = 14;

// Moves `from` towards `to` by at most `maximumDistance`.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maximumDistance) {
    // With 10 units to go and a maximum of 3 the result lies 3 units along the way; with 2 to go
    // it is the goal itself, so there is no overshoot. The test for zero distance keeps the
    // division defined.
    const glm::vec3 offset = to - from;
    const float distance = glm::length(offset);
    if (distance <= maximumDistance || distance == 0) {
        return to;
    }
    return from + offset / distance * maximumDistance;
}

// Shared by OnInitialize and DoDamage, so that the cooldown and the damage rule rest on the same
// values when no settings are given.
BarelySurviveSettings DefaultSurviveSettings() {
    return {};
}
} // namespace

BigValue PlayerInstance::GetCurrencyMultiplier() const {
    return BigValue(static_cast<double>(currencyMultiplier));
}

// Local wall-clock time held in a system_clock time point: 12:00 universal with an offset of two
// hours gives 14:00. Compare it only with other values from this method, such as lastSurvivalTime.
std::chrono::system_clock::time_point PlayerInstance::Now() const {
    if (const TimeSource* timeSource = GetScene().Services().timeSource) {
        return timeSource->UniversalNow() + timeSource->LocalOffset();
    }
    const auto now = std::chrono::system_clock::now();
    return now + TimeSource::LocalOffsetAt(now);
}

void PlayerInstance::OnInitialize() {
    if (const PlayerOptions* options = playerOptions.Get()) {
        onHitSettings = options->onHitSettings;
    }
    // HitFlash puts this material back after a hit.
    if (playerRenderer) {
        oldMat = playerRenderer->material;
    }
    // May stay null when there is no interface; the physics step then treats the character as not
    // steering.
    joystick = Ref<JoyStick>(playerInterface ? playerInterface->Joystick() : nullptr);

    // A restart initialises again: the listeners of the first time are replaced, not doubled.
    if (GameloopController* previous = listenedGameloop.Get()) {
        previous->OnLevelStart.RemoveListener(levelStartListener);
        previous->OnRunStart.RemoveListener(runStartListener);
    }
    listenedGameloop = gameloopController;
    if (GameloopController* gameloop = listenedGameloop.Get()) {
        levelStartListener = gameloop->OnLevelStart.AddListener(*this, [this] { LevelStart(); });
        // A run start and a level start both put the character back at its start position.
        runStartListener = gameloop->OnRunStart.AddListener(*this, [this] { LevelStart(); });
    }
    if (playerInterface) {
        playerInterface->FollowWithHealthBar(Ref<SceneObject>(Object()));
    }

    const PlayerInstanceSettings* settings = Settings();
    const BarelySurviveSettings survive =
        settings ? settings->barelySurviveSettings : DefaultSurviveSettings();
    // The first rescue therefore comes no earlier than two cooldowns after the character was made.
    lastSurvivalTime = Now() + std::chrono::seconds(survive.survivalCooldown);
    // The place where the character stands now is where LevelStart returns it each time.
    startPosition = Position();

    if (PermanentUpgradeController* upgrades = listenedUpgrades.Get()) {
        upgrades->OnUpgrade.RemoveListener(upgradeListener);
    }
    listenedUpgrades = permanentUpgradeController;
    if (PermanentUpgradeController* upgrades = listenedUpgrades.Get()) {
        upgradeListener =
            upgrades->OnUpgrade.AddListener(*this, [this](PermanentUpgradeType type, int level, int value) {
                ProcessUpgrade(type, level, value);
            });
    }
    if (EnemyRegistry* previous = listenedLevels.Get()) {
        previous->EnemyDied().RemoveListener(enemyDiedListener);
    }
    listenedLevels = enemyRegistry;
    if (EnemyRegistry* levels = listenedLevels.Get()) {
        enemyDiedListener = levels->EnemyDied().AddListener(*this, [this](Enemy&) { EnemyDeath(); });
    }

    haveSecondChance = false;
    lifestealPercentage = settings ? settings->lifestealBase : 0;
    // Every run start reports the permanent Health value, which sets both; until then the authored
    // maximum holds, so that a scene without permanent upgrades does not make a character with no health
    // (which could take no damage at all).
    health = maxHealth;
}

// --- physics step -------------------------------------------------------------------------------

void PlayerInstance::FixedUpdate() {
    if (!isAlive) {
        return;
    }
    // Keeps falling below zero; DoDamage only asks whether it is still above.
    currentHitCooldown -= GetTime().FixedDeltaTime();

    // This is the target of the last step, since Attack chooses the new one further down; the
    // firing pose therefore follows one step late.
    const Enemy* previousTarget = currentTarget.Get();
    const bool steering = joystick && joystick->IsSteering();
    const glm::vec2 direction = joystick ? joystick->direction : glm::vec2(0);
    if (Animator* animator = animationController.Get()) {
        // The range check lets a negative or too large layer number switch the firing pose off.
        if (fireIdleLayer >= 0 && fireIdleLayer < animator->LayerCount()) {
            animator->SetLayerWeight(fireIdleLayer,
                                     previousTarget && previousTarget->IsAlive() ? 1.0f : 0.0f);
        }
        // A stick that is held but gives no direction counts as steering, yet the character is not
        // shown running.
        animator->SetBool(runningParameter, steering && direction != glm::vec2(0));
    }

    if (Rigidbody* rigidbody = body.Get()) {
        if (steering) {
            // Screen up becomes world +z. Direction (0.6, 0.8) with multipliers of 1 and a speed
            // of 5 gives (3, 0, 4). The vertical part is set to zero on every step.
            rigidbody->SetVelocity(glm::vec3(direction.x * movementSpeedMultiplier.x, 0,
                                             direction.y * movementSpeedMultiplier.y) *
                                   movingSpeed);
            if (Animator* animator = animationController.Get()) {
                animator->SetFloat(runSpeedParameter, glm::length(direction));
            }
        } else {
            // Stops at once when nothing steers, instead of letting the body glide on with its
            // last velocity.
            rigidbody->SetVelocity(glm::vec3(0));
        }
    }

    const glm::vec3 position = Position();
    if (projectileController) {
        projectileController->ReloadUpdate();
    }
    // Attack comes before Facing because Facing turns towards the target chosen here, in the same
    // step.
    Attack(position);
    Facing(position);
    Ring();
}

void PlayerInstance::Attack(glm::vec3 position) {
    currentTarget =
        Ref<Enemy>(projectileController ? projectileController->GetClosestEnemy(position) : nullptr);
    Enemy* target = currentTarget.Get();
    if (target && target->IsAlive()) {
        // The level controller's query already passes over enemies in the air; one that jumps after
        // being chosen is aimed at again next step and not fired at now.
        if (target->IsJumping()) {
            currentTarget =
                Ref<Enemy>(projectileController ? projectileController->GetClosestEnemy(position) : nullptr);
        } else if (projectileController) {
            projectileController->ShootIfPossible(position, target->Position(), [this] {
                if (Animator* animator = animationController.Get()) {
                    animator->SetTrigger(fireParameter);
                }
            });
        }
    }
    // Also called without a target, so that the registry hears when there is none.
    if (enemyRegistry) {
        enemyRegistry->ShowTargetedEnemy(currentTarget.Get());
    }
}

// A living target wins over the stick, so the character can run one way while facing another.
void PlayerInstance::Facing(glm::vec3 position) {
    const Enemy* target = currentTarget.Get();
    if (target && target->IsAlive()) {
        const glm::vec3 toTarget = target->Position() - position;
        // Standing exactly on the target gives no direction to normalise, so the last heading
        // stays the goal.
        if (glm::length(toTarget) > 0) {
            const glm::vec3 unit = glm::normalize(toTarget);
            // The height is dropped after normalising: an offset of (3, 0, 4) gives (0.6, 0, 0.8),
            // while a target higher up gives a shorter vector with the same heading.
            targetRotation = glm::vec3(unit.x, 0, unit.z);
        }
    } else if (joystick && joystick->IsSteering()) {
        targetRotation = glm::vec3(joystick->direction.x, 0, joystick->direction.y);
    }
    // The speed is a distance per physics step, not per second. From (0, 0, 1) towards (1, 0, 0)
    // with 0.5 the first step gives about (0.35, 0, 0.65).
    currentRotation = MoveTowards(currentRotation, targetRotation, rotationSpeed);
    // A half turn can pass through zero: from (0, 0, 1) to (0, 0, -1) with 0.5 it is there after
    // two steps. LookAt needs a direction, so the visuals keep their heading for that step.
    if (playerVisuals && currentRotation != glm::vec3(0)) {
        Transform& visuals = playerVisuals->GetTransform();
        visuals.LookAt(visuals.Position() + currentRotation);
    }
}

// Starts a tween only when steering begins or ends, which showingRing remembers; restarting it on
// each step would hold the ring at the start of its animation.
void PlayerInstance::Ring() {
    const bool steering = joystick && joystick->IsSteering();
    SceneObject* ring = ringVisuals.Get();
    if (steering) {
        if (!showingRing) {
            showingRing = true;
            if (ring) {
                // The opposite tween is paused first, so that a quick press and release does not
                // leave both working on the ring.
                Tweens::Pause(*ring, hideRingAnimation);
                Tweens::Restart(*ring, showRingAnimation);
            }
        }
        if (ringHolder) {
            Transform& holder = ringHolder->GetTransform();
            const glm::vec3 facing(joystick->direction.x, 0, joystick->direction.y);
            // A stick without direction leaves the ring pointing where it last did.
            if (facing != glm::vec3(0)) {
                holder.LookAt(holder.Position() + facing);
            }
        }
    } else if (showingRing) {
        showingRing = false;
        if (ring) {
            Tweens::Pause(*ring, showRingAnimation);
            Tweens::Restart(*ring, hideRingAnimation);
        }
    }
}

// --- contacts and damage ------------------------------------------------------------------------

void PlayerInstance::Collision(Collider& collider) {
    if (!isAlive) {
        return;
    }
    const int layer = collider.Object().Layer();
    // Enemy projectiles come through HitByProjectile; what else flies on their layer (enemy grenades)
    // hurts by its explosion, not by touch.
    if (layer != enemyLayer && layer != bossLayer) {
        return;
    }
    // The collider may sit on a child object of the enemy, so the component is looked for up the
    // hierarchy.
    Enemy* enemy = collider.Object().GetComponentInParent<Enemy>();
    if (!enemy) {
        return;
    }
    // Must come before DoDamage, which starts the cooldown again: after it, the condition passed
    // here would be false even for the contact that did the damage.
    collisionEffects.DoPizzazz(Effects(), GetTransform(), layer, currentHitCooldown <= 0,
                               collider.ClosestPoint(Position()));
    if (enemy->collisionDamage > 0) {
        DoDamage(enemy->Object().Name(), enemy->Object().Layer(), enemy->Position(), enemy->collisionDamage);
    }
    // The enemy is told of the contact even when it deals no damage or the cooldown swallowed it.
    enemy->Collided(Position());
}

void PlayerInstance::HitByProjectile(EnemyProjectile& projectile) {
    // A shot is deactivated by its first hit, so a second contact with the same shot is ignored
    // here.
    if (!isAlive || !projectile.Object().ActiveInHierarchy()) {
        return;
    }
    DoDamage(projectile.GetOwner(), enemyProjectileLayer, projectile.Position(), projectile.damage);
    // Also when the hit cooldown swallowed the damage: the shot ends on the character.
    projectile.Deactivate();
}

// The one way in for damage from contacts and shots. A hit during the cooldown or at zero health
// changes nothing and shows nothing; one that counts starts the cooldown, then the feedback, then
// the health calculation.
void PlayerInstance::DoDamage(const std::string& hitBy, int onLayer, glm::vec3 hitPosition, int damage) {
    if (currentHitCooldown > 0 || health == 0) {
        return;
    }
    if (playerInterface) {
        playerInterface->PlayerHit();
    }
    currentHitCooldown = hitCooldown;
    hitEffects.DoPizzazz(Effects(), GetTransform(), onLayer, true, hitPosition);
    // An earlier flash that is still waiting would otherwise put the normal material back in the
    // middle of the new one.
    StopRoutine(hitFlashRoutine);
    hitFlashRoutine = StartRoutine(HitFlash());

    const PlayerInstanceSettings* settings = Settings();
    const BarelySurviveSettings survive =
        settings ? settings->barelySurviveSettings : DefaultSurviveSettings();
    Random fallbackRandom;
    Random* random = GetScene().Services().random;
    // The survival rule decides the result, so the health left need not be health minus damage.
    // The fallback generator serves scenes without a random service.
    health = survive.CalculateDamage(damage, health, maxHealth, lastSurvivalTime, Now(),
                                     random ? *random : fallbackRandom);
    // Shows the damage of the hit, not the health lost: 20 damage against 5 health reads -20.
    ShowDamageText(damage);
    // Clamped before the interface is told and before the test for zero: a result of -15 becomes 0
    // and so counts as death.
    health = std::max(0, health);
    HealthChanged();
    if (health == 0) {
        causeOfDeath = hitBy;
        Die(onLayer, hitPosition);
    }
}

void PlayerInstance::Die(int onLayer, glm::vec3 hitPosition) {
    // The second chance is used up here. Health is 0 at this point, so Heal(1.0f) fills it exactly
    // to the maximum, and since isAlive was never cleared the character just carries on.
    if (haveSecondChance) {
        haveSecondChance = false;
        Heal(1.0f);
        reviveEffects.DoPizzazz(Effects(), GetTransform(), onLayer);
        return;
    }
    // Cleared before the effects and the death event, so that code they reach already finds the
    // character dead.
    isAlive = false;
    deathEffects.DoPizzazz(Effects(), GetTransform(), onLayer, true, hitPosition);
    currentTarget.Reset();
    if (Animator* animator = animationController.Get()) {
        GetScene().Destroy(*animator);
    }
    if (Collider* ownCollider = Object().GetComponent<Collider>()) {
        GetScene().Destroy(*ownCollider);
    }
    if (ragDollController) {
        ragDollController->ForceFromCollision(hitPosition);
    }
    if (Rigidbody* rigidbody = body.Get()) {
        rigidbody->SetVelocity(glm::vec3(0));
        GetScene().Destroy(*rigidbody);
    }
    if (enemyRegistry) {
        enemyRegistry->ShowTargetedEnemy(nullptr);
    }
    // Raised last, when the target is cleared and the body has been handed over, so listeners meet
    // a finished death. The second chance above returns earlier and raises nothing.
    if (owner) {
        owner->OnPlayerDeath.Invoke();
    }
}

Routine PlayerInstance::HitFlash() {
    if (!playerRenderer) {
        co_return;
    }
    playerRenderer->material = onHitSettings.hitMaterial;
    co_await Seconds(onHitSettings.duration);
    // Checked again because the renderer may have gone during the wait.
    if (playerRenderer) {
        playerRenderer->material = oldMat;
    }
}

// --- health -------------------------------------------------------------------------------------

ParticleController* PlayerInstance::Effects() const {
    return owner ? owner->particleController.Get() : nullptr;
}

// Here the percentage counts in hundredths: 25 with a maximum of 200 heals 50. The overload below
// takes a fraction, where 0.25 means the same.
void PlayerInstance::Heal() {
    health = std::min(maxHealth, health + static_cast<int>(healPercentage * maxHealth / 100));
    HealthChanged();
    healEffects.DoPizzazz(Effects(), GetTransform(), 0);
}

void PlayerInstance::Heal(float percentageOfMaxHealth) {
    // Fractions of a point are cut off: 0.03 of a maximum of 50 is 1.5 and heals 1, while 0.03 of
    // 20 heals nothing, though the effect still plays.
    health = std::min(maxHealth, health + static_cast<int>(std::trunc(static_cast<float>(maxHealth) *
                                                                      percentageOfMaxHealth)));
    HealthChanged();
    if (percentageOfMaxHealth > 0) {
        healEffects.DoPizzazz(Effects(), GetTransform(), 0);
    }
}

void PlayerInstance::ResetHealth() {
    health = maxHealth;
    HealthChanged();
}

void PlayerInstance::UpgradeHealth(int value, bool withEffects) {
    // A value of -1 means one step of healthIncrease: 40 of 100 with a step of 20 becomes 60 of
    // 120. Any other value is the new maximum and also fills the health, so 150 gives 150 of 150.
    if (value == -1) {
        maxHealth += healthIncrease;
        health += healthIncrease;
    } else {
        maxHealth = value;
        health = value;
    }
    HealthChanged();
    if (withEffects) {
        healEffects.DoPizzazz(Effects(), GetTransform(), 0);
    }
}

void PlayerInstance::ProcessUpgrade(PermanentUpgradeType type, int level, int value) {
    static_cast<void>(level);
    switch (type) {
    case PermanentUpgradeType::Health:
        // No effects here, because this report also comes at every run start and not only when the
        // player buys something.
        UpgradeHealth(value, false);
        break;
    case PermanentUpgradeType::Damage:
        if (projectileController) {
            projectileController->UpgradeDamage(value);
        }
        break;
    case PermanentUpgradeType::FireRate:
        if (projectileController) {
            projectileController->UpgradeFireRate(value);
        }
        break;
    case PermanentUpgradeType::Coins:
        UpgradeCurrency(value);
        break;
    }
}

void PlayerInstance::UpgradeCurrency(int value) {
    // The value is a percentage of the normal income: 150 gives 1.5. It overwrites the multiplier,
    // including what UpgradeCurrencyMultiplier has added before.
    currencyMultiplier = static_cast<float>(value) / 100.0f;
}

void PlayerInstance::UpgradeLifesteal(float lifestealIncrease) {
    lifestealPercentage += lifestealIncrease;
}

void PlayerInstance::UpgradeCurrencyMultiplier(float percentage) {
    currencyMultiplier += percentage;
}

void PlayerInstance::GainSecondChance() {
    haveSecondChance = true;
}

void PlayerInstance::AlmostKillPlayer() {
    // Written directly, past DoDamage, so there is no cooldown, no flash and no survival rule.
    health = 1;
    HealthChanged();
}

void PlayerInstance::ResetSurvivalTimer() {
    lastSurvivalTime = std::chrono::system_clock::time_point::min();
}

void PlayerInstance::EnemyDeath() {
    // An enemy can still die after the character; healing then would lift the health of a dead
    // character above zero.
    if (isAlive) {
        Heal(lifestealPercentage);
    }
}

// To be called after health or maxHealth changes, as the interface is handed the numbers here.
void PlayerInstance::HealthChanged() {
    if (playerInterface) {
        playerInterface->HealthChanged(health, maxHealth);
    }
}

void PlayerInstance::ShowDamageText(int damage) {
    if (playerInterface) {
        playerInterface->ShowDamageText("-" + std::to_string(damage), Ref<SceneObject>(Object()));
    }
}

// --- level start --------------------------------------------------------------------------------

void PlayerInstance::LevelStart() {
    // The last run's dead character still hears the next run's level start until it is removed.
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (dustParticles) {
        dustParticles->Stop();
    }
    if (Animator* animator = animationController.Get()) {
        // Clears the pose left from the last level; the next physics step sets it again if the
        // character steers.
        animator->SetBool(runningParameter, false);
    }
    SetPosition(startPosition);
    if (dustParticles) {
        dustParticles->Play();
        // The dust is stopped for the jump to the start position and started again there; the
        // routine then clears it one frame later.
        StartRoutine(ClearDustNextFrame());
    }
}

Routine PlayerInstance::ClearDustNextFrame() {
    co_await NextFrame();
    // The particle system may have gone during the frame of waiting.
    if (dustParticles) {
        dustParticles->Clear();
    }
}

// May be null; callers then fall back to DefaultSurviveSettings and a lifesteal of 0.
const PlayerInstanceSettings* PlayerInstance::Settings() const {
    return playerSettings.Get();
}

} // namespace floorbound
