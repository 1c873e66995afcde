/*
 * Drives a boss that alternates between chasing the character and one attack at a time.
 * HandleAttack counts down to the next attack, CastAttack stops the walk and starts the animation,
 * and the animation's events call the methods that deal the damage or throw. Each attack ends by
 * going back to CHASING through SetTitanState, which restarts the wait and the walk. Where the
 * animator lacks an attack's parameter, the code calls those methods itself so that the attack
 * still ends. The _isJumping flag pairs each launch with a single landing.
 */
#include "game/enemies/TitanBoss.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyGrenade.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/Indicator.h"
#include "game/run/LevelCharacter.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

constexpr const char* stompSpeedParameter = "StompSpeed";
constexpr const char* throwSpeedParameter = "ThrowSpeed";
constexpr const char* jumpSpeedParameter = "JumpSpeed";

// Accepts an empty marker, since CreateIndicator returns null when a template is not set.
void HideMarker(const Ref<Indicator>& marker) {
    if (marker) {
        marker->SetActive(false);
    }
}

} // namespace

void TitanBoss::OnInitialize() {
    Boss::OnInitialize();
    if (HasAnimationParameter(stompSpeedParameter)) {
        animationController->SetFloat(stompSpeedParameter, stompSpeedMultiplier);
    }
    if (HasAnimationParameter(throwSpeedParameter)) {
        animationController->SetFloat(throwSpeedParameter, throwSpeedMultiplier);
    }
    if (HasAnimationParameter(jumpSpeedParameter)) {
        animationController->SetFloat(jumpSpeedParameter, 1);
    }
    _allowRotation = true;
    _isJumping = false;
    // The titan turns itself towards the character; the agent only carries it.
    if (navigationAgent) {
        navigationAgent->updateRotation = false;
    }

    // Health has to be in place before the first SetTitanState below, which takes its wait from
    // the health fraction.
    health = Settings().titanBossSettings.health;
    SetHealth(health);
    SetupBossHealthBar();

    // Bounds authored below the titan stay where it starts.
    Transform* parent = GetTransform().Parent();
    // As children they would travel with the titan, and ClampToSafeBounds reads their positions at
    // every jump.
    for (const Ref<SceneObject>& bound : {lowerSafeBound, upperSafeBound}) {
        if (bound && bound->GetTransform().IsChildOf(GetTransform())) {
            bound->GetTransform().SetParent(parent, true);
        }
    }
    if (!_jumpIndicator) {
        _jumpIndicator =
            Ref<Indicator>(CreateIndicator(jumpAreaIndicatorTemplate, "jumpAreaIndicatorTemplate"));
    }
    if (!_stompIndicator) {
        _stompIndicator =
            Ref<Indicator>(CreateIndicator(stompAreaIndicatorTemplate, "stompAreaIndicatorTemplate"));
    }
    if (!_throwIndicator) {
        _throwIndicator =
            Ref<Indicator>(CreateIndicator(throwAreaIndicatorTemplate, "throwAreaIndicatorTemplate"));
    }
    HideMarker(_jumpIndicator);
    HideMarker(_stompIndicator);
    HideMarker(_throwIndicator);

    // The scaled values replace the authored ones, so the attack methods use these fields as they
    // are.
    throwableDamage = ScaledAttackDamage(throwableDamage);
    stompDamage = ScaledAttackDamage(stompDamage);
    jumpLandDamage = ScaledAttackDamage(jumpLandDamage);

    introEffects.DoPizzazz(particleController.Get(), GetTransform(), -1);
    // Chasing, with the first attack a full wait away.
    SetTitanState(TitanState::CHASING, true);
}

// Borrows attackDamage to run a base value through SetAttackDamage, reads the result, then puts
// the enemy's own value back. Leaving out the restore would change the titan's ordinary attack
// damage.
int TitanBoss::ScaledAttackDamage(int baseDamage) {
    // The attack damage's scaling, in the same order.
    const int savedAttackDamage = attackDamage;
    SetAttackDamage(baseDamage);
    const int scaled = attackDamage;
    attackDamage = savedAttackDamage;
    return scaled;
}

// Makes a marker beside the titan, under the same parent, so it does not move or turn with the
// titan. Returns null when there is no template or content library, or when the instance has no
// Indicator; callers treat null as having no marker.
Indicator* TitanBoss::CreateIndicator(const TemplateRef& indicatorTemplate, const char* field) {
    ContentLibrary* content = GetScene().Services().content;
    if (!indicatorTemplate || !content) {
        return nullptr;
    }
    Transform* parent = GetTransform().Parent();
    SceneObject* created = content->Instantiate(GetScene(), *indicatorTemplate, Position(),
                                                glm::quat(1, 0, 0, 0), parent ? &parent->Object() : nullptr);
    Indicator* marker = created ? created->GetComponent<Indicator>() : nullptr;
    if (!marker && created) {
        DevLog::LogError("TitanBoss {0}: {1} \"{2}\" has no Indicator on its root", Object().Path(), field,
                         indicatorTemplate->name);
        GetScene().Destroy(*created);
    }
    return marker;
}

// Looks up the wait by remaining health: 150 of 600 evaluates the curve at 0.25. The casts keep
// the division from truncating to 0, and a maximum of 0 reads the curve at 0.
float TitanBoss::AttackWaitFromCurve() const {
    const float fraction = maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.0f;
    return timeBetweenAttacksGraph.Evaluate(fraction);
}

void TitanBoss::HandleAttack() {
    // The room's start-up delay holds the titan as it holds every enemy.
    if (!EnemiesEnabled()) {
        return;
    }
    // The countdown goes on during an attack but cannot start a second one. SetTitanState sets it
    // afresh when the attack ends, so the full wait follows the attack.
    _nextAttackTime -= GetTime().DeltaTime();
    if (_nextAttackTime <= 0 && _currentState != TitanState::ATTACKING) {
        _nextAttackTime = AttackWaitFromCurve();
        CastAttack(ChooseAttack());
    }
    if (!_allowRotation || !target || !alive) {
        return;
    }
    glm::vec3 towards = target->Position() - Position();
    // Height is dropped so that the titan turns about the vertical axis and does not tilt towards
    // a higher or lower character.
    towards.y = 0;
    if (glm::dot(towards, towards) <= 0) {
        return;
    }
    // The arguments are x then z because an unrotated titan faces +z: a character straight along
    // +x gives 90 degrees, one along +z gives 0.
    const glm::quat facing = glm::angleAxis(std::atan2(towards.x, towards.z), glm::vec3(0, 1, 0));
    const glm::quat current = GetTransform().Rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(current) * facing));
    const float step = rotationSpeed * GetTime().DeltaTime();
    // A quaternion and its negative are the same rotation, so the angle can come out as 350
    // degrees for a turn of 10 the other way.
    const float turned = angle > 180 ? 360 - angle : angle;
    // Turns at most one step per frame. At 90 degrees per second and a 0.02 s frame the step is
    // 1.8, so 45 degrees left gives a slerp fraction of 0.04. The first branch also takes an angle
    // of 0, which would otherwise be a divisor.
    GetTransform().SetRotation(turned <= step ? facing : glm::slerp(current, facing, step / turned));
}

// Range leaves out its upper end, so TOTAL itself is not drawn. With no random source the attack
// numbered 0 is taken, and testing forces the authored one.
TitanBossAttack TitanBoss::ChooseAttack() {
    if (testing) {
        return forceAttackState;
    }
    Random* random = GetScene().Services().random;
    return static_cast<TitanBossAttack>(random ? random->Range(0, static_cast<int>(TitanBossAttack::TOTAL))
                                               : 0);
}

void TitanBoss::CastAttack(TitanBossAttack attack) {
    if (!alive) {
        return;
    }
    // The titan only stomps a character within reach, and jumps at one who is not.
    if (attack == TitanBossAttack::FOOT_STOMP &&
        (!target || glm::distance(target->Position(), Position()) > stompRadius)) {
        attack = TitanBossAttack::JUMP;
    }
    // Stored after the swap above, so BossState names the attack really carried out.
    castAttack = attack;
    _currentState = TitanState::ATTACKING;
    HaltWalking(true);
    switch (attack) {
    case TitanBossAttack::FOOT_STOMP:
        _allowRotation = false;
        if (_stompIndicator) {
            // The marker uses the same centre and radius as the blow in DoFootStompDamage, and the
            // titan has been told to stop walking, so it shows the area that will be hit.
            _stompIndicator->ShowIndicator(Position(), stompIndicatorStartAlpha, stompIndicatorEndAlpha,
                                           stompIndicatorFadeDuration, stompRadius);
        }
        if (HasAnimationParameter(stompParameter)) {
            animationController->SetBool(stompParameter, true);
        } else {
            // Without the animation that calls it the attack would never end.
            DoFootStompDamage();
        }
        break;
    case TitanBossAttack::OBJECT_THROW:
        _allowRotation = false;
        if (HasAnimationParameter(throwParameter)) {
            animationController->SetBool(throwParameter, true);
        } else {
            // Both steps run in one call. ReleaseThrowable goes back to CHASING even if nothing
            // was spawned, so the attack ends either way.
            SpawnThrowable();
            ReleaseThrowable();
        }
        break;
    case TitanBossAttack::JUMP:
    case TitanBossAttack::TOTAL:
        _allowRotation = !lockRotationWhenJumping;
        if (HasAnimationParameter(jumpParameter)) {
            animationController->SetBool(jumpParameter, true);
        } else {
            // The launch is enough here: when the flight ends, the tween's completion calls
            // DoJumpStomp.
            JumpLaunch();
        }
        break;
    }
}

// Entering CHASING is the common end of all three attacks. Asking for the current state does
// nothing unless forced; OnInitialize forces it so that the wait and the animation are set up
// whatever the state was.
void TitanBoss::SetTitanState(TitanState newState, bool force) {
    if (newState == _currentState && !force) {
        return;
    }
    if (newState == TitanState::CHASING) {
        _nextAttackTime = AttackWaitFromCurve();
        // All three flags are cleared, whichever attack ran, so no attack animation stays
        // requested during the chase.
        for (const std::string* parameter : {&stompParameter, &jumpParameter, &throwParameter}) {
            if (HasAnimationParameter(*parameter)) {
                animationController->SetBool(*parameter, false);
            }
        }
        if (HasAnimationParameter(chaseParameter)) {
            animationController->SetTrigger(chaseParameter);
        }
        HaltWalking(false);
    }
    _currentState = newState;
}

void TitanBoss::HaltWalking(bool halted) {
    if (navigationAgent && navigationAgent->IsActiveAndEnabled()) {
        navigationAgent->isStopped = halted;
    }
}

void TitanBoss::DamageCharacterWithin(float radius, int damage) {
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    if (!physics || !target) {
        return;
    }
    // The overlap takes a bit mask, not a layer number: layer 8 becomes 256. Looking for the
    // character in the collider's parents lets a hit on a limb or other child volume count.
    for (Collider* collider : physics->OverlapSphere(Position(), radius, std::int32_t{1} << characterLayer)) {
        if (collider->Object().GetComponentInParent<LevelCharacter>() == target.Get()) {
            // One blow however many of the character's volumes are in reach.
            target->DoDamage(Object().Name(), Object().Layer(), Position(), damage);
            return;
        }
    }
}

void TitanBoss::DoFootStompDamage() {
    if (!alive) {
        return;
    }
    stompEffects.DoPizzazz(particleController.Get(), GetTransform(), -1);
    HideMarker(_stompIndicator);
    // Reach is measured now, not when the attack was cast, so a character who has left the marked
    // circle in time takes no damage.
    DamageCharacterWithin(stompRadius, stompDamage);
    _allowRotation = true;
    SetTitanState(TitanState::CHASING);
}

// Limits x and z and leaves the height alone; with either bound missing the aim passes unchanged.
// The min and max put the limits in order, which std::clamp requires: bounds at x = 8 and x = -8
// turn an aim of 12 into 8.
glm::vec3 TitanBoss::ClampToSafeBounds(glm::vec3 aim) const {
    if (!lowerSafeBound || !upperSafeBound) {
        return aim;
    }
    const glm::vec3 lower = lowerSafeBound->GetTransform().Position();
    const glm::vec3 upper = upperSafeBound->GetTransform().Position();
    // Bounds authored the wrong way round (or turned with the titan) still bound the same area.
    aim.x = std::clamp(aim.x, std::min(lower.x, upper.x), std::max(lower.x, upper.x));
    aim.z = std::clamp(aim.z, std::min(lower.z, upper.z), std::max(lower.z, upper.z));
    return aim;
}

void TitanBoss::JumpLaunch() {
    // A repeated launch event in mid-air would choose a new landing point and start a second
    // tween.
    if (!alive || _isJumping) {
        return;
    }
    _isJumping = true;
    if (HasAnimationParameter(jumpSpeedParameter)) {
        // Fits the clip to the flight: a base time of 1.2 s and a jumpTime of 2.4 s play it at
        // 0.5, half speed.
        animationController->SetFloat(jumpSpeedParameter, _jumpBaseTime / jumpTime);
    }
    glm::vec3 landing = target ? target->Position() : Position();
    if (Random* random = GetScene().Services().random) {
        // Shifts the landing by up to one unit from the character. The clamp comes after this, so
        // the shift cannot carry the titan outside the bounds.
        const glm::vec2 offset = random->InsideUnitCircle();
        landing.x += offset.x;
        landing.z += offset.y;
    }
    _jumpTarget = ClampToSafeBounds(landing);
    // The agent must not pull the titan back to the floor while it flies.
    if (navigationAgent) {
        navigationAgent->updatePosition = false;
    }
    jumpTween = Tweens::Jump(GetTransform(), _jumpTarget, jumpPower, 1, jumpTime);
    jumpTween.SetEase(Ease::Linear).OnComplete(*this, [this] {
        // The landing comes with the animation; without it, when the flight ends.
        if (_isJumping) {
            DoJumpStomp();
        }
    });
    if (_jumpIndicator) {
        // The marker gets jumpTime as its duration, the same as the flight, and the landing's
        // damage radius as its size.
        _jumpIndicator->ShowIndicator(_jumpTarget, jumpIndicatorStartAlpha, jumpIndicatorEndAlpha, jumpTime,
                                      jumpLandingAOE);
    }
}

void TitanBoss::DoJumpStomp() {
    // The animation event and the tween's completion can both call this; the first to arrive lands
    // the titan and the other finds the flag cleared.
    if (!alive || !_isJumping) {
        return;
    }
    jumpEffects.DoPizzazz(particleController.Get(), GetTransform(), -1);
    _isJumping = false;
    if (HasAnimationParameter(jumpSpeedParameter)) {
        animationController->SetFloat(jumpSpeedParameter, 1);
    }
    HideMarker(_jumpIndicator);
    jumpTween.Kill();
    // The event may come before the tween has reached its end, so the titan is put on the marked
    // spot. This must precede DamageCharacterWithin, which measures from the titan's position.
    GetTransform().SetPosition(_jumpTarget);
    if (navigationAgent) {
        // The agent is moved to the landing point before it takes control of the position again;
        // otherwise it would resume from where the jump began.
        navigationAgent->Warp(_jumpTarget);
        navigationAgent->updatePosition = true;
    }
    DamageCharacterWithin(jumpLandingAOE, jumpLandDamage);
    _allowRotation = true;
    SetTitanState(TitanState::CHASING);
}

// Puts a random throwable in the hand and marks where it will land. On an early return there is no
// new object, and ReleaseThrowable still ends the attack.
void TitanBoss::SpawnThrowable() {
    ContentLibrary* content = GetScene().Services().content;
    Random* random = GetScene().Services().random;
    if (!alive || throwableTemplateList.empty() || !content) {
        return;
    }
    const int count = static_cast<int>(throwableTemplateList.size());
    const TemplateRef& chosen =
        throwableTemplateList[static_cast<std::size_t>(random ? random->Range(0, count) : 0)];
    if (!chosen) {
        return;
    }
    // Without a spawn point the titan's own object serves as the hand.
    SceneObject* hand = throwableSpawnPos ? throwableSpawnPos.Get() : &Object();
    SceneObject* created = content->Instantiate(GetScene(), *chosen, hand->GetTransform().Position(),
                                                glm::quat(1, 0, 0, 0), hand);
    EnemyGrenade* grenade = created ? created->GetComponent<EnemyGrenade>() : nullptr;
    if (!grenade) {
        if (created) {
            DevLog::LogError(
                "TitanBoss {0}: throwableTemplateList entry \"{1}\" has no EnemyGrenade on its root",
                Object().Path(), chosen->name);
            GetScene().Destroy(*created);
        }
        return;
    }
    // Held: it follows the hand until the release.
    if (grenade->body) {
        grenade->body->SetKinematic(true);
    }
    _throwableObject = Ref<EnemyGrenade>(grenade);
    grenade->OnSpawnGrenade();
    _throwPos = target ? target->Position() : Position();
    if (_throwIndicator) {
        _throwIndicator->ShowIndicator(_throwPos, throwIndicatorStartAlpha, throwIndicatorEndAlpha,
                                       throwIndicatorFadeDuration, throwableArea);
    }
}

void TitanBoss::OnAimThrow() {
    // CastAttack locked the turning for the pick-up; from here HandleAttack turns the titan to the
    // character again while it aims.
    _allowRotation = true;
}

void TitanBoss::ReleaseThrowable() {
    _allowRotation = true;
    // The _isActive test keeps an object that has already been launched from being launched again
    // by a repeated event.
    if (EnemyGrenade* grenade = _throwableObject.Get(); grenade && !grenade->_isActive && alive) {
        // Detached before the launch, since as a child of the hand it would go on moving with the
        // titan.
        grenade->GetTransform().SetParent(GetTransform().Parent(), true);
        if (grenade->body) {
            grenade->body->SetKinematic(false);
        }
        // The spot marked when the object was picked up, not where the character is now.
        grenade->Initialize(*this, _throwPos, throwableDamage, throwableArea, [self = Ref<TitanBoss>(*this)] {
            // The callback runs later, when the titan may be gone, so it holds a Ref and tests it.
            if (self) {
                self->OnHitWalls();
            }
        });
    } else {
        // Nothing to throw (no template): the marker has nothing to wait for.
        HideMarker(_throwIndicator);
    }
    // The chase resumes while the object is still in flight; the marker stays until OnHitWalls
    // hides it.
    SetTitanState(TitanState::CHASING);
}

void TitanBoss::OnHitWalls() {
    HideMarker(_throwIndicator);
}

void TitanBoss::OnContact(const Collision& collision) {
    PlayContactEffects(collisionEffects, collision, true);
}

void TitanBoss::Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) {
    if (!alive) {
        return;
    }
    // Ends the flight before the base class handles the death, so that no tween goes on moving the
    // body. With the flag down as well, a late landing event does nothing.
    jumpTween.Kill();
    _isJumping = false;
    Boss::Die(fromObject, projectile, fromExplosion);
    // The markers are not children of the titan, so they have to be hidden one by one.
    HideMarker(_jumpIndicator);
    HideMarker(_stompIndicator);
    HideMarker(_throwIndicator);
    // Removes the throwable whether it is still in the hand or already flying, as long as the
    // reference holds.
    if (_throwableObject) {
        GetScene().Destroy(_throwableObject->Object());
    }
    _throwableObject.Reset();
}

// Reports jumping only between launch and landing; during the wind-up BossState gives the name of
// the cast attack.
std::string TitanBoss::StateName() const {
    return _isJumping ? "jumping" : BossState();
}

std::string TitanBoss::BossState() const {
    if (_currentState != TitanState::ATTACKING) {
        return std::string(EnumName(_currentState));
    }
    return std::string(EnumName(castAttack));
}

} // namespace floorbound
