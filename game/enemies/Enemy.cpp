/*
 * Runs an enemy from set-up to death: it idles, wanders, chases and attacks, takes hits and
 * knockback, and may leave props or a ragdoll behind. State changes go through SetState, whose
 * ChangeState halts the agent and swaps the running routine, while Update pulls the enemy into
 * attacking once the target is near. Hits pass through DoDamage to ApplyDamage and, at zero
 * health, to Die. OnInitialize must come first, since it fills in the renderers, own materials,
 * props and scaled values the rest relies on.
 */
#include "game/enemies/Enemy.h"

#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationAreas.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/economy/InternalUpgradeSettings.h"
#include "game/enemies/AttackRange.h"
#include "game/enemies/CombatText.h"
#include "game/enemies/EnemyArtSettings.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/EnemyHealthBarController.h"
#include "game/enemies/EnemyLevel.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/EnemyTrigger.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/RagDollController.h"
#include "game/run/LevelCharacter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// How far from a wandering destination the nearest walkable point may lie.
constexpr float walkableSearchDistance = 5;

int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}

} // namespace

// --- life cycle ---------------------------------------------------------------------------------

void Enemy::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        if (!alive || !Object().ActiveInHierarchy()) {
            return;
        }
        const glm::vec3 position = Position();
        dump["enemies"].push_back({{"kind", Object().Name()},
                                   {"health", health},
                                   {"maxHealth", maxHealth},
                                   {"state", StateName()},
                                   {"position", {position.x, position.y, position.z}}});
    });
}

void Enemy::OnInitialize() {
    worldTextController = surroundings.combatText;
    particleController = surroundings.particleController;
    enemyHealthBarController = surroundings.healthBars;

    // SetHealth, and further down SetAttackDamage and SetCollisionDamage, replace the authored
    // base with the scaled value, so a second run would scale it again. Health comes first so that
    // the bar is created for an enemy that already has its final maximum.
    SetHealth(health);
    if (enemyHealthBarController && !enemyHealthBar) {
        enemyHealthBar = Ref<EnemyHealthBar>(enemyHealthBarController->CreateHealthBarForEnemy(*this));
    }

    if (!overrideOnHitSettings && surroundings.art) {
        onHitSettings = surroundings.art->onHitSettings;
    }
    if (enemyRenderers.empty()) {
        GetRenderersFrom(GetTransform());
    }
    // Kept index for index with enemyRenderers: an empty reference still takes a slot, so that
    // HitFlash and OwnMaterial find the right material. It has to be filled before the first flash
    // changes what the renderers show.
    oldMats.clear();
    for (const Ref<MeshRenderer>& renderer : enemyRenderers) {
        oldMats.push_back(renderer ? renderer->material : Material{});
    }
    if (droppablePropsList.empty()) {
        GetDroppableProps();
    }
    // Props and the ragdoll are handed how they fly from the art settings.
    if (surroundings.ragdollSettings) {
        for (const Ref<DroppableProps>& prop : droppablePropsList) {
            if (prop) {
                prop->settings = *surroundings.ragdollSettings;
                prop->enemyArt = surroundings.art;
                prop->Initialize(*this);
            }
        }
        if (ragDollController) {
            ragDollController->settings = *surroundings.ragdollSettings;
            ragDollController->Initialize(*this);
        }
    }

    SetAttackDamage(attackDamage);
    SetCollisionDamage(collisionDamage);

    if (useNavigation && navigationAgent) {
        navigationAgent->speed = moveSpeed;
        navigationAgent->acceleration = moveAcceleration;
        navigationAgent->angularSpeed = moveAngularSpeed;
    }
    if (HasAnimationParameter(attackSpeedParameter)) {
        animationController->SetFloat(attackSpeedParameter, attackSpeed);
    }

    std::vector<AttackRange*> ranges;
    Object().GetComponentsInChildren(ranges);
    for (AttackRange* range : ranges) {
        range->OnInRange.AddListener(*this, [this](SceneObject& other) { OnInRange(other); });
        range->OnOutOfRange.AddListener(*this, [this](SceneObject& other) { OnOutOfRange(other); });
    }

    if (useAIStates) {
        SetState(EnemyState::idle);
    }
}

void Enemy::Update() {
    if (alive && gameContext) {
        HandleAttack();
    }
}

// --- ranges and states --------------------------------------------------------------------------

bool Enemy::inAttackRange() const {
    if (!target) {
        return false;
    }
    // The range counts double, like the sphere radius in AttackRange::Setup: an attackRange of 3
    // reaches to just under 6 units. A missing target is out of range, so callers that get true
    // may use `target` unchecked.
    return glm::distance(target->Position(), Position()) < 2 * attackRange;
}

bool Enemy::inChaseRange() const {
    if (!target) {
        return false;
    }
    return glm::distance(target->Position(), Position()) < 2 * chaseRange;
}

void Enemy::OnInRange(SceneObject& /*other*/) {
    SetState(EnemyState::attacking);
}

void Enemy::OnOutOfRange(SceneObject& /*other*/) {
    SetState(EnemyState::idle);
}

void Enemy::HandleAttack() {
    // The distance alone can start an attack, without any trigger. currentState changes only once
    // ChangeState gets through, so until then this asks again each frame and SetState drops the
    // earlier request.
    if (currentState != EnemyState::attacking && inAttackRange()) {
        SetState(EnemyState::attacking);
    }
}

void Enemy::SetState(EnemyState newState) {
    // Only the newest request counts: a change still waiting for the level to enable its enemies
    // is stopped here and replaced.
    StopRoutine(setStateRoutine);
    setStateRoutine = StartRoutine(ChangeState(newState));
}

bool Enemy::EnemiesEnabled() const {
    // Without a level there is no start-up delay to wait for.
    return !levelController || levelController->EnemiesEnabled();
}

bool Enemy::AgentUsable() const {
    return navigationAgent && navigationAgent->IsActiveAndEnabled();
}

Routine Enemy::ChangeState(EnemyState newState) {
    if (!EnemiesEnabled()) {
        co_await Until([this] { return EnemiesEnabled(); });
    }
    if (!useAIStates) {
        co_return;
    }
    SetStateParameters(newState);
    // The halt clears what the last state left on the agent. It must precede the new routine,
    // because DoAttacking sets its own stopping distance, which a later halt would reset to 0.
    if (useNavigation && AgentUsable()) {
        HaltForStateChange();
    }
    StopRoutine(currentStateRoutine);
    currentStateRoutine = {};
    // The new state's first step runs at once and may itself ask for the next state (an idle that
    // passes straight to walking); that later change must keep its state and its routine.
    currentState = newState;
    // For example, `change` is 1 for an idle that skips its wait. Starting it calls
    // SetState(walking), whose nested ChangeState takes number 2 and stores the walking routine.
    // Back here 1 no longer equals 2, so the idle's handle does not overwrite that one.
    const std::uint64_t change = ++stateChanges;
    const RoutineHandle started = StartRoutine(StateRoutine(newState));
    if (change == stateChanges) {
        currentStateRoutine = started;
    }
}

void Enemy::SetStateParameters(EnemyState newState) {
    if (HasAnimationParameter(walkParameter)) {
        // Stays true during an attack as well; only idle clears it.
        animationController->SetBool(walkParameter, newState != EnemyState::idle);
    }
    if (HasAnimationParameter(attackParameter)) {
        animationController->SetBool(attackParameter, newState == EnemyState::attacking);
    }
}

void Enemy::HaltForStateChange() {
    navigationAgent->isStopped = false;
    navigationAgent->stoppingDistance = 0;
    navigationAgent->SetDestination(Position());
}

std::string Enemy::StateName() const {
    return std::string(EnumName(currentState));
}

Routine Enemy::StateRoutine(EnemyState state) {
    switch (state) {
    case EnemyState::walking:
        return DoWalking();
    case EnemyState::attacking:
        return DoAttacking();
    case EnemyState::idle:
        break;
    }
    return DoIdle();
}

Routine Enemy::DoIdle() {
    // The walking and attacking routines fall back to idle, and from here the enemy passes on to
    // walking, at once when ignoreFirstIdle is set. Without a random source the wait is the
    // shortest of the range.
    if (!ignoreFirstIdle) {
        Random* random = GetScene().Services().random;
        co_await WaitForScaledTime(random ? randomIdleStayTime.GetRandom(*random) : randomIdleStayTime.min);
    }
    SetState(EnemyState::walking);
}

Routine Enemy::DoWalking() {
    // Chooses between wandering and chasing as the state starts. A wandering enemy does not test
    // the chase range again until it has arrived, idled and started walking anew, although Update
    // can still pull it into an attack.
    if (!inChaseRange()) {
        targetPosition = GetRandomPosition();
        if (AgentUsable()) {
            navigationAgent->SetDestination(targetPosition);
        }
        // The halt before this state left the agent's destination at its own feet. Waiting a frame
        // gives it time to take up the new route; otherwise the remaining distance could still be
        // the old one and end the walk at once.
        co_await NextFrame();
        co_await Until([this] { return !navigationAgent || navigationAgent->RemainingDistance() < 1; });
        SetState(EnemyState::idle);
        co_return;
    }
    Random* random = GetScene().Services().random;
    for (;;) {
        if (!inChaseRange()) {
            SetState(EnemyState::idle);
            co_return;
        }
        targetPosition = GetTargetPosition();
        if (AgentUsable()) {
            navigationAgent->SetDestination(targetPosition);
        }
        // A chase re-aims only at intervals: with a reactionTime of 0.5 and a drawn offset of 0.2,
        // the enemy keeps heading for the same point for 0.7 seconds of scaled time.
        const float offset =
            random ? random->Range(reactionTimeRandomOffset.x, reactionTimeRandomOffset.y) : 0.0f;
        co_await WaitForScaledTime(reactionTime + offset);
    }
}

Routine Enemy::DoAttacking() {
    if (navigationAgent) {
        navigationAgent->stoppingDistance = attackRange - 0.1f;
    }
    for (;;) {
        if (!inAttackRange()) {
            SetState(EnemyState::idle);
            co_return;
        }
        const glm::vec3 toTarget = target->Position() - Position();
        // Height is left out so that the enemy stays upright: a target straight along +x gives a
        // yaw of 90 degrees. With the target directly above or below there is no heading, and
        // atan2(0, 0) would snap the enemy towards +z.
        if (toTarget.x != 0 || toTarget.z != 0) {
            const float yaw = std::atan2(toTarget.x, toTarget.z);
            GetTransform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        }
        co_await NextFrame();
    }
}

glm::vec3 Enemy::GetTargetPosition() {
    glm::vec3 position = target ? target->Position() : Position();
    // Scatters the point on the ground plane around the target and draws it anew on each call, so
    // chasers need not converge on one spot.
    if (Random* random = GetScene().Services().random) {
        const glm::vec2 offset = random->InsideUnitCircle() * randomAttackOffset;
        position.x += offset.x;
        position.z += offset.y;
    }
    return position;
}

glm::vec3 Enemy::GetRandomPosition() {
    return RandomWalkablePoint([this](Random& random) { return randomPositionRange.GetRandom(random); });
}

glm::vec3 Enemy::RandomWalkablePoint(const std::function<float(Random&)>& drawDistance) {
    Random* random = GetScene().Services().random;
    if (!random) {
        return Position();
    }
    // A draw at the exact centre has no direction and becomes +x, since normalising zero would
    // give NaN. The distance then follows the caller's own rule: direction (0, 1) and distance 4
    // ask for the point 4 units along z, which is then replaced by a walkable one near it.
    glm::vec2 direction = random->InsideUnitCircle();
    direction = glm::dot(direction, direction) > 0 ? glm::normalize(direction) : glm::vec2(1, 0);
    const float distance = drawDistance(*random);
    const glm::vec3 wanted = Position() + glm::vec3(direction.x, 0, direction.y) * distance;
    const NavigationWorld* navigation = GetScene().GetSystem<NavigationWorld>();
    const auto walkable =
        navigation ? navigation->SamplePosition(wanted, walkableSearchDistance,
                                                NavigationAreas::MaskFromName(NavigationAreas::walkableName))
                   : std::nullopt;
    // Nowhere walkable near: stay in place.
    return walkable ? walkable->position : Position();
}

// --- attack and contact -------------------------------------------------------------------------

void Enemy::Shoot() {
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    if (!physics || !target) {
        return;
    }
    // The layer number becomes a bit mask, so a layer of 3 would give 8. However many colliders
    // the sphere touches, the target is damaged once.
    const std::vector<Collider*> touched =
        physics->OverlapSphere(Position(), 2 * attackRange, std::int32_t{1} << characterLayer);
    if (!touched.empty()) {
        target->DoDamage(Object().Name(), Object().Layer(), Position(), attackDamage);
    }
}

void Enemy::OnCollisionEnter(const Collision& collision) {
    OnContact(collision);
}

void Enemy::OnContact(const Collision& collision) {
    // Running into a wall gives up the current walk: idle follows, and then a new choice of
    // destination.
    if (collision.Object().Layer() == wallLayer) {
        SetState(EnemyState::idle);
    }
    PlayContactEffects(collisionEffects, collision, true);
}

void Enemy::PlayContactEffects(const PizzazzOnEvent& effects, const Collision& collision, bool condition) {
    const std::span<const ContactPoint> contacts = collision.Contacts();
    const glm::vec3 point = contacts.empty() ? glm::vec3(0) : contacts.front().point;
    const glm::vec3 normal = contacts.empty() ? glm::vec3(0) : contacts.front().normal;
    effects.DoPizzazz(particleController.Get(), GetTransform(), collision.Object().Layer(), condition, point,
                      normal);
}

void Enemy::Collided(glm::vec3 position) {
    // The push has the strength of collisionKnockBack whatever the distance. An enemy exactly on
    // `position` has no direction to go and gets a zero push.
    glm::vec3 away = Position() - position;
    away = glm::dot(away, away) > 0 ? glm::normalize(away) : glm::vec3(0);
    KnockBack(collisionKnockBack * away);
}

// --- knockback ----------------------------------------------------------------------------------

void Enemy::KnockBack(glm::vec3 force) {
    if (!useNavigation) {
        return;
    }
    // A new push replaces a running one instead of adding to it. At a weight of 100 the settings
    // apply as they are; at 200 both the speed and the duration double.
    StopRoutine(knockBackRoutine);
    const EnemySettings& settings = Settings();
    knockBackVelocity = force * settings.baseKockBack * (weight / 100);
    knockBackRoutine = StartRoutine(KnockBackRoutine(settings.baseKockBackDuration * (weight / 100)));
}

Routine Enemy::KnockBackRoutine(float duration) {
    float elapsed = 0;
    // Decided once for the whole push. With a path, the agent pauses its route and is moved
    // directly; otherwise the rigidbody carries the enemy, and the agent must stop writing the
    // position or it would work against the physics.
    const bool withPath = navigationAgent && navigationAgent->HasPath();
    if (navigationAgent) {
        if (withPath) {
            navigationAgent->isStopped = true;
        } else {
            navigationAgent->updatePosition = false;
        }
    }
    while (elapsed < duration) {
        elapsed += GetTime().DeltaTime();
        const float strength = Settings().kockbackCurve.Evaluate(duration > 0 ? elapsed / duration : 1);
        if (withPath) {
            if (navigationAgent) {
                navigationAgent->Move(knockBackVelocity * 0.05f * strength);
            }
        } else if (body) {
            body->SetVelocity(knockBackVelocity * strength);
        }
        co_await NextFrame();
    }
    if (withPath) {
        if (navigationAgent) {
            navigationAgent->isStopped = false;
        }
        co_return;
    }
    if (body) {
        body->SetVelocity(glm::vec3(0));
    }
    if (navigationAgent) {
        // The agent's own position did not follow the body during the push. It has to catch up
        // before updatePosition comes back on, or the enemy could jump back to where the push
        // began. The destination at its feet holds it there until a state routine sets the next.
        navigationAgent->SetNextPosition(Position());
        navigationAgent->updatePosition = true;
        navigationAgent->SetDestination(Position());
    }
}

// --- target, damage and death -------------------------------------------------------------------

void Enemy::SetTarget(Ref<LevelCharacter> newTarget) {
    target = newTarget;
    SetState(EnemyState::idle);
}

void Enemy::DoDamage(int damage, SceneObject* fromObject, bool fromExplosion) {
    if (!alive) {
        return;
    }
    ApplyDamage(damage, false, fromObject, nullptr, fromExplosion);
}

void Enemy::DoDamage(const Projectile& projectile, SceneObject* fromObject) {
    if (!alive) {
        return;
    }
    int damage = projectile.damage;
    bool critical = false;
    Random* random = GetScene().Services().random;
    // A draw at or below critChance is critical; without a random source no hit is. The multiplier
    // counts on top of the base: 10 damage with a critMultiplier of 0.5 becomes 15, and with 2 it
    // becomes 30.
    if (random && random->Value() <= projectile.critChance) {
        critical = true;
        damage += FloorToInt(projectile.critMultiplier * static_cast<float>(damage));
    }
    ApplyDamage(damage, critical, fromObject, &projectile, false);
}

void Enemy::ApplyDamage(int damage, bool critical, SceneObject* fromObject, const Projectile* projectile,
                        bool fromExplosion) {
    // Negative damage would heal past the maximum.
    damage = std::max(damage, 0);
    // Listeners get the health really lost, so this must come before the subtraction: with 30
    // health left, a hit of 50 reports 30, while the popup still shows -50.
    OnHit.Invoke(std::min(health, damage));
    health -= damage;
    CreateDamagePopup(damage, critical);
    (critical ? criticalHitEffects : hitEffects)
        .DoPizzazz(particleController.Get(), GetTransform(), fromObject ? fromObject->Layer() : 0);
    // Brings an overkill back to exactly 0, the value that the test for death below and the one in
    // Hit compare with.
    health = std::max(health, 0);
    UpdateHealthBar();
    if (health == 0) {
        Die(fromObject, projectile, fromExplosion);
    }
}

void Enemy::CreateDamagePopup(int damage, bool critical) {
    if (!worldTextController) {
        return;
    }
    std::string text = "-" + std::to_string(damage);
    if (critical) {
        worldTextController->ShowCriticalText(std::move(text), Ref<SceneObject>(Object()));
    } else {
        worldTextController->ShowBasicText(std::move(text), glm::vec4(1, 1, 1, 1),
                                           Ref<SceneObject>(Object()));
    }
}

void Enemy::UpdateHealthBar() {
    if (enemyHealthBar) {
        enemyHealthBar->OnHealthChanged(health, maxHealth);
    }
}

void Enemy::ReturnHealthBar() {
    if (enemyHealthBar && enemyHealthBarController) {
        enemyHealthBarController->RemoveEnemyHealthBar(*enemyHealthBar);
    }
    // With the reference gone, later updates no longer reach a bar that was handed back.
    enemyHealthBar.Reset();
}

void Enemy::Hit(SceneObject& fromObject, const Projectile& projectile, glm::vec3 /*position*/) {
    // This may already kill the enemy, so the knockback asks for a living one, and the tolerance
    // count and the flash are skipped at zero health. With a maxHitTolerance of 3, the third
    // counted hit calls OnReachMaxHitTolerance and the count starts again.
    DoDamage(projectile, &fromObject);
    if (projectile.knockBack > 0 && alive) {
        KnockBack(projectile.knockBack * projectile.direction);
    }
    if (HasAnimationParameter(hitParameter)) {
        animationController->SetTrigger(hitParameter);
    }
    if (health == 0) {
        return;
    }
    myHitTolerance += 1;
    if (myHitTolerance >= Settings().maxHitTolerance) {
        myHitTolerance = 0;
        OnReachMaxHitTolerance();
    }
    StartRoutine(HitFlash());
}

Routine Enemy::HitFlash() {
    for (const Ref<MeshRenderer>& renderer : enemyRenderers) {
        if (renderer) {
            renderer->material = onHitSettings.hitMaterial;
        }
    }
    if (enemyHealthBar) {
        SceneObject& shaken =
            enemyHealthBar->shakeParent ? *enemyHealthBar->shakeParent : enemyHealthBar->Object();
        Tweens::Restart(shaken, onHitSettings.healthbarAnimationID);
    }
    co_await Seconds(onHitSettings.duration);
    // Restores from oldMats, not from what the renderers showed when this flash began, so
    // overlapping flashes cannot make the hit material permanent.
    for (std::size_t index = 0; index < enemyRenderers.size() && index < oldMats.size(); ++index) {
        if (const Ref<MeshRenderer>& renderer = enemyRenderers[index]) {
            renderer->material = oldMats[index];
        }
    }
}

void Enemy::CheckForPropDrop(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) {
    // Uninitialised props (no art settings) cannot fly; they go with the enemy.
    if (droppablePropsList.empty() || !surroundings.ragdollSettings) {
        return;
    }
    // One draw decides for all props together: with a propDropChance of 0.25, a draw of 0.3 drops
    // none of them.
    Random* random = GetScene().Services().random;
    if (!random || random->Value() > Settings().propDropChance) {
        return;
    }
    Transform* parent = PropParent();
    // A death with no cause (an outright kill) throws the props outwards from the enemy.
    const glm::vec3 cause = fromObject ? fromObject->GetTransform().Position() : Position();
    for (const Ref<DroppableProps>& prop : droppablePropsList) {
        if (!prop || prop->IsExploded()) {
            continue;
        }
        MeshRenderer* renderer = prop->myRenderer.Get();
        // A hit flash may be showing: the prop leaves in its own material.
        const Material own = renderer ? OwnMaterial(*renderer) : Material{};
        if (renderer) {
            renderer->material = own;
        }
        // Leaving the enemy's hierarchy keeps the prop alive when the enemy object is destroyed,
        // and lets Die see that its renderer no longer belongs to the body.
        prop->GetTransform().SetParent(parent, true);
        if (projectile) {
            prop->ForceFromProjectile(*projectile);
        } else if (fromExplosion) {
            prop->ForceFromExplosion(cause);
        } else {
            prop->ForceFromCollision(cause);
        }
        if (changeMaterialOnDeath) {
            prop->TakeDeathMaterial();
        }
    }
}

Transform* Enemy::PropParent() {
    // An enemy that is not below the current room leaves its props under its own parent instead.
    SceneObject* room = levelController ? levelController->CurrentRoom() : nullptr;
    if (room && GetTransform().IsChildOf(room->GetTransform())) {
        return &room->GetTransform();
    }
    return GetTransform().Parent();
}

Material Enemy::OwnMaterial(const MeshRenderer& renderer) const {
    // A renderer that is not listed is not touched by HitFlash, so its present material counts as
    // its own.
    for (std::size_t index = 0; index < enemyRenderers.size() && index < oldMats.size(); ++index) {
        if (enemyRenderers[index].Get() == &renderer) {
            return oldMats[index];
        }
    }
    return renderer.material;
}

void Enemy::Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) {
    if (!alive) {
        return;
    }
    // Props go first: they must be out of the hierarchy before the death material is handed out
    // and the enemy is destroyed. `alive` then turns false before the effects play and the level
    // is told, so damage that reaches this enemy from there is ignored.
    CheckForPropDrop(fromObject, projectile, fromExplosion);
    alive = false;
    deathEffects.DoPizzazz(particleController.Get(), GetTransform(), fromObject ? fromObject->Layer() : 0);
    ReturnHealthBar();
    if (dustClouds) {
        dustClouds->Stop(true, ParticleStopBehaviour::stopEmitting);
    }
    if (levelController) {
        levelController->EnemyDestroyed(*this);
    }
    // Also ends a running flash, which would otherwise put the old materials back over the death
    // material.
    StopAllRoutines();
    setStateRoutine = {};
    currentStateRoutine = {};
    knockBackRoutine = {};

    if (changeMaterialOnDeath) {
        const EnemyArtSettings* art = surroundings.art.Get();
        if (overrideDeathMaterial || art) {
            const Material material = overrideDeathMaterial ? deathMaterial : art->deathMaterial;
            for (const Ref<MeshRenderer>& renderer : enemyRenderers) {
                // Thrown props have left the body and wear their own death material.
                if (renderer && renderer->GetTransform().IsChildOf(GetTransform())) {
                    renderer->material = material;
                }
            }
        }
    }

    if (useRagdoll && ragDollController) {
        Scene& scene = GetScene();
        // The object stays as the corpse, so only what would work against the ragdoll goes: the
        // animator could keep posing the bones and the agent could keep steering the root. This
        // component follows once the push has been given.
        if (Collider* collider = Object().GetComponent<Collider>()) {
            scene.Destroy(*collider);
        }
        if (animationController) {
            scene.Destroy(*animationController);
        }
        if (navigationAgent) {
            scene.Destroy(*navigationAgent);
        }
        // The body's hit volumes would otherwise keep catching shots and blocking the aim at the living.
        std::vector<EnemyTrigger*> hitVolumes;
        Object().GetComponentsInChildren(hitVolumes, true);
        for (EnemyTrigger* hitVolume : hitVolumes) {
            scene.Destroy(hitVolume->Object());
        }
        // A death with no cause (an outright kill) throws the body straight up.
        const glm::vec3 cause = fromObject ? fromObject->GetTransform().Position() : Position();
        if (projectile) {
            ragDollController->ForceFromProjectile(*projectile);
        } else if (fromExplosion) {
            ragDollController->ForceFromExplosion(cause);
        } else {
            ragDollController->ForceFromCollision(cause);
        }
        scene.Destroy(*this);
        return;
    }
    GetScene().Destroy(Object());
}

// --- health and scaling -------------------------------------------------------------------------

float Enemy::ScalingMultiplier(int id) const {
    const InternalUpgradeSettings* scaling = surroundings.scaling.Get();
    // Without the upgrade table or a level the multiplier is neutral.
    if (!scaling || !levelController) {
        return 1;
    }
    return scaling->GetUpgrade(static_cast<InternalUpgradeID>(id))
        .GetMultiplierAtLevel(levelController->CurrentLevel());
}

float Enemy::LevelHealthMultiplier() const {
    return levelController ? levelController->LevelHealthMultiplier() : 1;
}

float Enemy::LevelDamageMultiplier() const {
    return levelController ? levelController->LevelDamageMultiplier() : 1;
}

int Enemy::CalulateModifiedHealth(int baseHealth) const {
    // Rounds down after each factor. A base of 5, a level multiplier of 1.5 and a scaling of 2
    // give 7 and then 14, where a single product would give 15.
    const int levelHealth = FloorToInt(LevelHealthMultiplier() * static_cast<float>(baseHealth));
    return FloorToInt(ScalingMultiplier(static_cast<int>(InternalUpgradeID::EnemyHP)) *
                      static_cast<float>(levelHealth));
}

void Enemy::SetHealth(int newHealth) {
    // Expects a base value, not a scaled one, and refills the enemy: damage taken so far is
    // forgotten.
    health = CalulateModifiedHealth(newHealth);
    maxHealth = health;
    UpdateHealthBar();
}

void Enemy::SetAttackDamage(int baseDamage) {
    // Scaling comes first here and the level second, the other way round from SetCollisionDamage.
    // A base of 5, a scaling of 2 and a level multiplier of 1.5 give 10 and then 15 here, but 7
    // and then 14 there.
    const int scaled = FloorToInt(ScalingMultiplier(static_cast<int>(InternalUpgradeID::EnemyDamage)) *
                                  static_cast<float>(baseDamage));
    attackDamage = FloorToInt(LevelDamageMultiplier() * static_cast<float>(scaled));
}

void Enemy::SetCollisionDamage(int baseDamage) {
    const int levelDamage = FloorToInt(LevelDamageMultiplier() * static_cast<float>(baseDamage));
    collisionDamage = FloorToInt(ScalingMultiplier(static_cast<int>(InternalUpgradeID::EnemyDamage)) *
                                 static_cast<float>(levelDamage));
}

const EnemySettings& Enemy::Settings() const {
    // Static because a reference to it is returned; it has to outlive the call.
    static const EnemySettings initial;
    if (surroundings.settings) {
        return *surroundings.settings;
    }
    return initial;
}

// --- authoring aids -----------------------------------------------------------------------------

bool Enemy::HasAnimationParameter(const std::string& name) const {
    // True also guarantees an animator, so callers use animationController without a check of
    // their own. An empty name turns the parameter off for that enemy.
    return animationController && !name.empty() && animationController->HasParameter(name);
}

void Enemy::GetDroppableProps() {
    std::vector<DroppableProps*> found;
    Object().GetComponentsInChildren(found, true);
    droppablePropsList.clear();
    for (DroppableProps* prop : found) {
        droppablePropsList.emplace_back(prop);
    }
}

void Enemy::GetRenderersFrom(Transform& from) {
    std::vector<MeshRenderer*> found;
    // Takes in the renderers of props that hang below `from` as well, which is how they flash with
    // the body and how OwnMaterial knows their materials.
    from.Object().GetComponentsInChildren(found, true);
    enemyRenderers.clear();
    for (MeshRenderer* renderer : found) {
        enemyRenderers.emplace_back(renderer);
    }
}

} // namespace floorbound
