#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentReferences.h"
#include "engine/content/FieldRules.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/PermanentUpgradeType.h"
#include "game/effects/PizzazzOnEvent.h"
#include "game/enemies/OnHitSettings.h"
#include "game/enemies/RagDollController.h"
#include "game/run/LevelCharacter.h"

#include <glm/glm.hpp>

#include <chrono>
#include <string>

namespace floorbound {

class Collider;
class Enemy;
class EnemyProjectile;
class EnemyRegistry;
class GameloopController;
class JoyStick;
class PermanentUpgradeController;
class PlayerController;
struct PlayerInstanceSettings;
class PlayerInterface;
struct PlayerOptions;
class ProjectileController;

// The player character: its health and the rules for damage, healing, lifesteal, the second chance and
// the occasional rescue from a lethal blow; every physics step it walks by the stick, aims at the
// closest enemy in sight, fires when the weapon is ready and turns to face its aim. On death it hands
// the body to the ragdoll and tells the player controller.
class PlayerInstance : public LevelCharacter {
public:
    // Authored.
    int maxHealth = 100;
    int healPercentage = 30;
    int healthIncrease = 30;
    // World units per second at full stick deflection.
    float movingSpeed = 10;
    // Largest change of the facing vector per physics step (a distance between unit vectors).
    float rotationSpeed = 0.3f;
    // x scales world x, y scales world z.
    glm::vec2 movementSpeedMultiplier{1, 1};
    // Seconds after a hit during which further damage is ignored.
    float hitCooldown = 0.5f;
    std::string runningParameter = "Running";
    std::string fireParameter = "Fire";
    std::string runSpeedParameter = "RunSpeed";
    int fireIdleLayer = 1;

    Ref<SceneObject> ringHolder;
    Ref<SceneObject> ringVisuals;
    // Ids of the ring's authored tweens on `ringVisuals`.
    std::string showRingAnimation;
    std::string hideRingAnimation;
    Ref<Animator> animationController;
    Ref<Rigidbody> body;
    Ref<RagDollController> ragDollController;
    Ref<MeshRenderer> playerRenderer;
    Ref<SceneObject> playerVisuals;
    Ref<ParticleSystem> dustParticles;
    // Effect hooks: touched by an enemy, hit, dying (the other party's layer, at the contact or hit),
    // healed and saved by the second chance.
    PizzazzOnEvent collisionEffects;
    PizzazzOnEvent hitEffects;
    PizzazzOnEvent deathEffects;
    PizzazzOnEvent healEffects;
    PizzazzOnEvent reviveEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("maxHealth", maxHealth, AtLeast(1));
        visit("healPercentage", healPercentage, AtLeast(0));
        visit("healthIncrease", healthIncrease, AtLeast(0));
        visit("movingSpeed", movingSpeed, AtLeast(0));
        visit("rotationSpeed", rotationSpeed, AtLeast(0));
        visit("movementSpeedMultiplier", movementSpeedMultiplier);
        visit("hitCooldown", hitCooldown, AtLeast(0));
        visit("runningParameter", runningParameter);
        visit("fireParameter", fireParameter);
        visit("runSpeedParameter", runSpeedParameter);
        visit("fireIdleLayer", fireIdleLayer);
        visit("ringHolder", ringHolder);
        visit("ringVisuals", ringVisuals);
        visit("showRingAnimation", showRingAnimation);
        visit("hideRingAnimation", hideRingAnimation);
        visit("animationController", animationController);
        visit("body", body);
        visit("ragDollController", ragDollController);
        visit("playerRenderer", playerRenderer);
        visit("playerVisuals", playerVisuals);
        visit("dustParticles", dustParticles);
        visit("collisionEffects", collisionEffects);
        visit("hitEffects", hitEffects);
        visit("deathEffects", deathEffects);
        visit("healEffects", healEffects);
        visit("reviveEffects", reviveEffects);
    }

    // Handed by the player controller before initialisation; each may be missing.
    Ref<PlayerController> owner;
    Ref<GameloopController> gameloopController;
    Ref<PermanentUpgradeController> permanentUpgradeController;
    // The room's enemies: aim, the target marker and the lifesteal on each death.
    Ref<EnemyRegistry> enemyRegistry;
    Ref<PlayerInterface> playerInterface;
    SettingsRef<PlayerOptions> playerOptions;
    SettingsRef<PlayerInstanceSettings> playerSettings;
    // The weapon.
    Ref<ProjectileController> projectileController;

    // Run-time state.
    int health = 0;
    bool isAlive = true;
    // Fraction of the maximum health healed on every enemy death.
    float lifestealPercentage = 0;
    Ref<Enemy> currentTarget;
    glm::vec3 targetRotation{0, 0, 0};
    glm::vec3 currentRotation{0, 0, 0};
    // Seconds of hit cooldown left; none when 0 or below.
    float currentHitCooldown = 0;
    glm::vec3 startPosition{0, 0, 0};
    Ref<JoyStick> joystick;
    bool showingRing = false;
    OnHitSettings onHitSettings;
    Material oldMat;
    std::chrono::system_clock::time_point lastSurvivalTime;
    bool haveSecondChance = false;
    float currencyMultiplier = 1;
    std::string causeOfDeath;

    bool IsAlive() const override { return isAlive; }
    bool HitCooldownActive() const { return currentHitCooldown > 0; }
    BigValue GetCurrencyMultiplier() const override;
    const std::string& GetCauseOfDeath() const { return causeOfDeath; }

    // Takes the stick and the listeners; leaves health to the permanent Health upgrade that
    // every run start reports. Safe to run again.
    void OnInitialize() override;
    void FixedUpdate() override;

    // The one entry for damage to the character; ignored during the hit cooldown and once dead.
    void DoDamage(const std::string& hitBy, int onLayer, glm::vec3 hitPosition, int damage) override;
    // A contact of the hit volume, on its first and every following physics step.
    void Collision(Collider& collider);
    // An enemy projectile struck the hit volume: its damage is taken and the projectile ends.
    void HitByProjectile(EnemyProjectile& projectile);
    // Restores `healPercentage` percent of the maximum health.
    void Heal();
    // Restores `percentageOfMaxHealth` of the maximum health (1 is full).
    void Heal(float percentageOfMaxHealth) override;
    void ResetHealth();
    // -1 raises maximum and current health by `healthIncrease`; any other value sets both to it.
    void UpgradeHealth(int value, bool withEffects);
    void ProcessUpgrade(PermanentUpgradeType type, int level, int value);
    // Percent: 150 makes enemies drop one and a half times the coins.
    void UpgradeCurrency(int value);
    void UpgradeLifesteal(float lifestealIncrease);
    void UpgradeCurrencyMultiplier(float percentage);
    void GainSecondChance();
    void AlmostKillPlayer();
    // Lets the next eligible lethal blow be survived at once.
    void ResetSurvivalTimer();

    // Puts the character back at its start position without drawing dust across the jump.
    void LevelStart();
    // The local date and time of the game's time source (the system clock without one).
    std::chrono::system_clock::time_point Now() const;

private:
    // The owner's particle controller, null without one.
    ParticleController* Effects() const;
    void Attack(glm::vec3 position);
    void Facing(glm::vec3 position);
    void Ring();
    void Die(int onLayer, glm::vec3 hitPosition);
    void EnemyDeath();
    void HealthChanged();
    void ShowDamageText(int damage);
    // Null when the game settings name none.
    const PlayerInstanceSettings* Settings() const;
    Routine HitFlash();
    Routine ClearDustNextFrame();

    RoutineHandle hitFlashRoutine;
    Ref<GameloopController> listenedGameloop;
    Ref<EnemyRegistry> listenedLevels;
    Ref<PermanentUpgradeController> listenedUpgrades;
    ListenerId levelStartListener = 0;
    ListenerId runStartListener = 0;
    ListenerId enemyDiedListener = 0;
    ListenerId upgradeListener = 0;
};

} // namespace floorbound
