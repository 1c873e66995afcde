#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldRules.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/effects/PizzazzOnEvent.h"
#include "game/enemies/DroppableProps.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/EnemySurroundings.h"
#include "game/enemies/OnHitSettings.h"
#include "game/enemies/RagDollController.h"
#include "game/numbers/BigValue.h"
#include "game/numbers/MinMaxFloat.h"

#include <glm/glm.hpp>

#include <functional>

#include <string>
#include <vector>

namespace floorbound {

class CombatText;
class EnemyHealthBar;
class EnemyHealthBarController;
class EnemyLevel;
class LevelCharacter;
class Random;
class Transform;
class SceneObject;
struct Collision;
struct EnemySettings;
struct Projectile;

// Base of every enemy of a room. It owns the enemy's health and its growth with the level, a behaviour
// of three states (idle, walking, attacking) run as routines on its navigation agent, the melee blow
// (called by the attack animation), the reaction to hits (damage with critical hits, knockback, hit
// flash, hit tolerance), contact with the character and death (death material, ragdoll or removal,
// the report to the level controller). Enemy kinds derive from it and override its virtual operations.
class Enemy : public GameBehaviour {
public:
    // Layers: level walls and obstacles, and the character.
    static constexpr int wallLayer = 10;
    static constexpr int characterLayer = 11;

    // Authored.
    // Base health; replaced at initialisation by the scaled value, then the current health.
    int health = 100;
    // Coins dropped on death, before the character's coin multiplier.
    BigValue droppedCurrency{10};
    // Knockback strength and duration grow with weight / 100.
    float weight = 100;
    // Damage dealt to the character by touching it; scaled at initialisation.
    int collisionDamage = 1;
    // Damage of the melee blow (and of a ranged kind's projectiles); scaled at initialisation.
    int attackDamage = 0;
    // Written to the animation controller's `attackSpeedParameter`.
    float attackSpeed = 1;
    // The target is chased while closer than 2 × chaseRange, attacked while closer than 2 × attackRange.
    float chaseRange = 0;
    float attackRange = 50;
    // Radius of the random offset added to the target's position when chasing.
    float randomAttackOffset = 1;
    // Strength of the push when the character touches the enemy.
    float collisionKnockBack = 2;
    // Use `healthPackDropRate` (0..1) instead of the game-wide health pack chance.
    bool overrideHealthDrop = false;
    float healthPackDropRate = 0;
    // Moves with `navigationAgent`; knockback works only when set.
    bool useNavigation = false;
    // On death the body becomes a ragdoll instead of disappearing.
    bool useRagdoll = false;
    // Runs the three-state behaviour; when clear, SetState changes nothing.
    bool useAIStates = false;
    // Where the enemy's health bar sits on screen, relative to the enemy, and its size (canvas units).
    glm::vec2 healthBarOffset{0, 100};
    glm::vec2 healthBarSize{200, 30};
    Ref<NavMeshAgent> navigationAgent;
    // Given to the agent at initialisation.
    float moveSpeed = 3.5f;
    float moveAcceleration = 8;
    float moveAngularSpeed = 360;
    // Seconds between re-aiming while chasing, plus a uniform draw between x and y.
    float reactionTime = 2;
    glm::vec2 reactionTimeRandomOffset{0, 0};
    // Distance of a wandering destination, and seconds an idle enemy stays before walking.
    MinMaxFloat randomPositionRange{1, 5};
    MinMaxFloat randomIdleStayTime{0.5f, 2};
    // Every idle passes straight to walking (not only the first).
    bool ignoreFirstIdle = false;
    // Animation parameters: bool true while walking or attacking, bool true while attacking, trigger
    // set on each projectile hit, float set to `attackSpeed`.
    std::string walkParameter = "Walk";
    std::string attackParameter = "Attack";
    std::string hitParameter = "Hit";
    std::string attackSpeedParameter = "AttackSpeed";
    // The character's target ring around this enemy is 2 × ringSize across; its arrow floats
    // targetHeight above it.
    float ringSize = 2;
    float targetHeight = 5;
    // Parts thrown off on death, in order; every DroppableProps below the enemy when left empty.
    std::vector<Ref<DroppableProps>> droppablePropsList;
    // Optional; its emission stops on death.
    Ref<ParticleSystem> dustClouds;
    // Use `onHitSettings` as authored instead of the art settings' one.
    bool overrideOnHitSettings = false;
    OnHitSettings onHitSettings;
    // Effect hooks: a physical contact (the other body's layer, at the contact), hit by a shot and hit
    // critically (the shooter's layer), and dying.
    PizzazzOnEvent collisionEffects;
    PizzazzOnEvent hitEffects;
    PizzazzOnEvent criticalHitEffects;
    PizzazzOnEvent deathEffects;
    // Swap every renderer to a death material on death: `deathMaterial` when overridden, else the art
    // settings' one.
    bool changeMaterialOnDeath = true;
    bool overrideDeathMaterial = false;
    Material deathMaterial;
    // Moved directly during a knockback when the agent has no path.
    Ref<Rigidbody> body;
    Ref<Animator> animationController;
    Ref<RagDollController> ragDollController;
    // Every renderer that flashes and takes the death material; all renderers below the enemy when
    // left empty.
    std::vector<Ref<MeshRenderer>> enemyRenderers;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("health", health, AtLeast(1));
        visit("droppedCurrency", droppedCurrency);
        visit("weight", weight);
        visit("collisionDamage", collisionDamage);
        visit("attackDamage", attackDamage);
        visit("attackSpeed", attackSpeed);
        visit("chaseRange", chaseRange);
        visit("attackRange", attackRange);
        visit("randomAttackOffset", randomAttackOffset);
        visit("collisionKnockBack", collisionKnockBack);
        visit("overrideHealthDrop", overrideHealthDrop);
        visit("healthPackDropRate", healthPackDropRate);
        visit("useNavigation", useNavigation);
        visit("useRagdoll", useRagdoll);
        visit("useAIStates", useAIStates);
        visit("healthBarOffset", healthBarOffset);
        visit("healthBarSize", healthBarSize);
        visit("navigationAgent", navigationAgent);
        visit("moveSpeed", moveSpeed);
        visit("moveAcceleration", moveAcceleration);
        visit("moveAngularSpeed", moveAngularSpeed);
        visit("reactionTime", reactionTime);
        visit("reactionTimeRandomOffset", reactionTimeRandomOffset);
        visit("randomPositionRange", randomPositionRange);
        visit("randomIdleStayTime", randomIdleStayTime);
        visit("ignoreFirstIdle", ignoreFirstIdle);
        visit("walkParameter", walkParameter);
        visit("attackParameter", attackParameter);
        visit("hitParameter", hitParameter);
        visit("attackSpeedParameter", attackSpeedParameter);
        visit("ringSize", ringSize);
        visit("targetHeight", targetHeight);
        visit("droppablePropsList", droppablePropsList);
        visit("dustClouds", dustClouds);
        visit("overrideOnHitSettings", overrideOnHitSettings);
        visit("onHitSettings", onHitSettings);
        visit("collisionEffects", collisionEffects);
        visit("hitEffects", hitEffects);
        visit("criticalHitEffects", criticalHitEffects);
        visit("deathEffects", deathEffects);
        visit("changeMaterialOnDeath", changeMaterialOnDeath);
        visit("overrideDeathMaterial", overrideDeathMaterial);
        visit("deathMaterial", deathMaterial);
        visit("body", body);
        visit("animationController", animationController);
        visit("ragDollController", ragDollController);
        visit("enemyRenderers", enemyRenderers);
    }

    // Run-time state.
    EnemyState currentState = EnemyState::idle;
    bool alive = true;
    int maxHealth = 0;
    // The last destination the walking routine chose.
    glm::vec3 targetPosition{0};
    glm::vec3 knockBackVelocity{0};
    // Surviving projectile hits since the hook last ran.
    int myHitTolerance = 0;
    // Each renderer's own material, captured at initialisation, in the order of `enemyRenderers`.
    std::vector<Material> oldMats;
    // Raised with the damage absorbed on every damage (never more than the health left).
    Event<int> OnHit;
    // Handed by the level that initialises the enemy; either may be missing (an enemy outside a level).
    Ref<EnemyLevel> levelController;
    EnemySurroundings surroundings;
    Ref<LevelCharacter> target;
    // Each may be missing (a scene without that part of the interface).
    Ref<EnemyHealthBar> enemyHealthBar;
    Ref<EnemyHealthBarController> enemyHealthBarController;
    Ref<CombatText> worldTextController;
    Ref<ParticleController> particleController;

    // Takes its part of the interface from its surroundings, scales health and damage to the level, readies
    // the agent and the animation, and requests idle.
    void OnInitialize() override;
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    bool IsAlive() const { return alive; }
    // Bosses override it; area kills and chain explosions leave bosses alone.
    virtual bool isBoss() const { return false; }
    // An enemy in the air cannot be aimed at.
    virtual bool IsJumping() const { return false; }
    EnemyState GetCurrentState() const { return currentState; }
    // What the state dump shows for the enemy's state; kinds with moves of their own name them.
    virtual std::string StateName() const;
    bool inAttackRange() const;
    bool inChaseRange() const;

    // --- behaviour, overridable by the kinds --------------------------------------------------
    // Bound to an AttackRange below the enemy: request attacking / idle.
    virtual void OnInRange(SceneObject& other);
    virtual void OnOutOfRange(SceneObject& other);
    // Each frame: attack once the target is in attack range.
    virtual void HandleAttack();
    // Requests a state change; it waits until the room's enemies are enabled, and a later request
    // replaces a pending one.
    virtual void SetState(EnemyState newState);
    virtual Routine DoIdle();
    virtual Routine DoWalking();
    virtual Routine DoAttacking();
    virtual glm::vec3 GetTargetPosition();
    virtual glm::vec3 GetRandomPosition();
    // The moment of the melee blow, called by the attack animation: the character takes attackDamage
    // when it is within 2 × attackRange.
    virtual void Shoot();
    // A solid body started touching the enemy.
    virtual void OnContact(const Collision& collision);
    // Plays `effects` at the contact's first point and normal, on the other body's layer.
    void PlayContactEffects(const PizzazzOnEvent& effects, const Collision& collision, bool condition);
    // The character touched the enemy, standing at `position`.
    virtual void Collided(glm::vec3 position);
    // Pushes the enemy by `force` (direction × strength); only with navigation.
    virtual void KnockBack(glm::vec3 force);
    virtual Routine KnockBackRoutine(float duration);
    // Stores the target and requests idle.
    virtual void SetTarget(Ref<LevelCharacter> newTarget);
    // Area or indirect damage, without a critical roll. Ignored once the enemy is dead.
    virtual void DoDamage(int damage, SceneObject* fromObject, bool fromExplosion);
    // A projectile's damage, raised by its critical roll. Ignored once the enemy is dead.
    virtual void DoDamage(const Projectile& projectile, SceneObject* fromObject);
    // Kills the enemy, once: props, death report, death material, then ragdoll or removal.
    virtual void Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion);
    void Die(SceneObject* fromObject, bool fromExplosion) { Die(fromObject, nullptr, fromExplosion); }
    // A projectile of the character's weapon hit the enemy at `position` (which the base ignores).
    virtual void Hit(SceneObject& fromObject, const Projectile& projectile, glm::vec3 position);
    // Runs on every maxHitTolerance-th surviving projectile hit; nothing in the base.
    virtual void OnReachMaxHitTolerance() {}
    // Throws off the enemy's props at death, with the game-wide chance.
    virtual void CheckForPropDrop(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion);

    // --- health and scaling -------------------------------------------------------------------
    // Base health anew, scaled to the level; the health bar follows.
    void SetHealth(int newHealth);
    int CalulateModifiedHealth(int baseHealth) const;
    void SetAttackDamage(int baseDamage);
    void SetCollisionDamage(int baseDamage);

    // --- authoring aids -----------------------------------------------------------------------
    bool HasAnimationParameter(const std::string& name) const;
    // Fills enemyRenderers with every renderer below `from`.
    void GetRenderersFrom(Transform& from);
    // Fills droppablePropsList with every DroppableProps below the enemy.
    void GetDroppableProps();

protected:
    // Shows "-damage" above the enemy: the critical kind, or a basic one in white.
    void CreateDamagePopup(int damage, bool critical);
    // Shared by both damage forms.
    void ApplyDamage(int damage, bool critical, SceneObject* fromObject, const Projectile* projectile,
                     bool fromExplosion);
    // Tells the health bar the current health, when there is one.
    void UpdateHealthBar();
    // Gives the health bar back to its pool, when there is one.
    void ReturnHealthBar();
    Routine HitFlash();
    // The game-wide enemy tuning; its initial values when the game settings have none.
    const EnemySettings& Settings() const;
    bool EnemiesEnabled() const;
    bool AgentUsable() const;
    // The state's routine (DoIdle, DoWalking or DoAttacking).
    Routine StateRoutine(EnemyState state);
    // Steps of a state change before the new state's routine starts: the walk and attack animation
    // bools, then halting the agent.
    virtual void SetStateParameters(EnemyState newState);
    virtual void HaltForStateChange();
    // Where thrown props go so that they outlive the enemy's object: the room, else the enemy's parent.
    Transform* PropParent();
    // The material `renderer` had at initialisation; its current one when it is not one of ours.
    Material OwnMaterial(const MeshRenderer& renderer) const;
    // A walkable point in a random direction, `drawDistance` away (drawn after the direction); the
    // enemy's own position when nothing walkable is near or there is no random source.
    glm::vec3 RandomWalkablePoint(const std::function<float(Random&)>& drawDistance);

    RoutineHandle currentStateRoutine;
    RoutineHandle setStateRoutine;
    RoutineHandle knockBackRoutine;

private:
    Routine ChangeState(EnemyState newState);
    // The multiplier of an enemy-scaling curve at the current level; 1 without one.
    float ScalingMultiplier(int id) const;
    float LevelHealthMultiplier() const;
    float LevelDamageMultiplier() const;

    // Counts state changes, so that one started inside another's first step is not overwritten.
    std::uint64_t stateChanges = 0;
};

// A listener list whose listeners receive one enemy.
using EnemyEvent = Event<Enemy&>;

} // namespace floorbound
