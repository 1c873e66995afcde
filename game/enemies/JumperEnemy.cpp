/*
 * Drives a jump through routines that run side by side. When the timer set by DrawJumpTimer runs
 * out, HandleAttack enters attacking; DoAttacking picks the landing point, starts TurnModel and
 * then Move for the rise, and leaves the descent to StompGround, which starts Stomp. Stomp deals
 * the damage, draws the next timer and returns to idle. _isJumping spans all of this, and the
 * routine handles tell the methods which phase is running, so each must be cleared when its phase
 * ends or is cancelled.
 */
#include "game/enemies/JumperEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemySettings.h"
#include "game/enemies/Indicator.h"
#include "game/run/LevelCharacter.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace floorbound {

namespace {

constexpr const char* flyParameter = "Fly";
constexpr const char* flightParameter = "Flight";

// Gives a turn about the up axis, with yaw 0 facing +z; a direction with no horizontal part has no
// heading, so the caller's fallback is returned.
glm::quat YawTowards(glm::vec3 direction, glm::quat otherwise) {
    if (direction.x == 0 && direction.z == 0) {
        return otherwise;
    }
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
}

} // namespace

void JumperEnemy::OnInitialize() {
    Enemy::OnInitialize();
    DrawJumpTimer();
    // The marker is made once; initialising again only draws a new timer.
    if (landIndicatorObject) {
        return;
    }
    ContentLibrary* content = GetScene().Services().content;
    if (!landingIndicatorTemplate || !content) {
        return;
    }
    SceneObject* created =
        content->Instantiate(GetScene(), *landingIndicatorTemplate, Position(), glm::quat(1, 0, 0, 0),
                             GetTransform().Parent() ? &GetTransform().Parent()->Object() : nullptr);
    if (!created) {
        return;
    }
    // Kept even if it has no Indicator, so that HideIndicator can still switch the object off.
    landIndicatorObject = Ref<SceneObject>(*created);
    if (!LandingMarker()) {
        DevLog::LogError("{0}: landingIndicatorTemplate makes no landing indicator", Object().Path());
    }
    HideIndicator();
}

void JumperEnemy::DrawJumpTimer() {
    Random* random = GetScene().Services().random;
    jumpTimer = random ? timeBetweenJumps.GetRandom(*random) : timeBetweenJumps.min;
}

Indicator* JumperEnemy::LandingMarker() const {
    return landIndicatorObject ? landIndicatorObject->GetComponent<Indicator>() : nullptr;
}

void JumperEnemy::HideIndicator() {
    if (Indicator* indicator = LandingMarker()) {
        indicator->SetActive(false);
    } else if (landIndicatorObject) {
        landIndicatorObject->SetActive(false);
    }
}

void JumperEnemy::HandleAttack() {
    if (!alive) {
        return;
    }
    // Counts down in every state and may go below zero; the jump then starts on the first frame
    // that is idle and free of knockback.
    jumpTimer -= GetTime().DeltaTime();
    if (jumpTimer <= 0 && currentState == EnemyState::idle && !knockedBack) {
        if (body) {
            body->SetVelocity(glm::vec3(0));
        }
        SetState(EnemyState::attacking);
    }
    // Cancels the jump and lifts the jumper to -1, above the -1.5 limit, so the guard does not
    // fire again next frame. Both handles are emptied because a stale stompRoutine would make
    // StompGround refuse the next drop, and _isJumping is cleared before idle because DoIdle would
    // otherwise start a stomp.
    if (Position().y <= fallGuardHeight) {
        StopRoutine(moveRoutine);
        StopRoutine(stompRoutine);
        moveRoutine = {};
        stompRoutine = {};
        glm::vec3 position = Position();
        position.y = fallResetHeight;
        GetTransform().SetPosition(position);
        HideIndicator();
        _isJumping = false;
        DrawJumpTimer();
        SetState(EnemyState::idle);
    }
}

Routine JumperEnemy::DoIdle() {
    // A jump cut short by a state change (a new target) would leave the jumper hanging in the air,
    // out of the character's aim, for good: it comes down instead.
    if (_isJumping && !stompRoutine) {
        StompGround();
    }
    co_await NextFrame();
}

Routine JumperEnemy::DoWalking() {
    co_await NextFrame();
}

glm::vec3 JumperEnemy::ChooseLandingPoint(glm::vec3 from, glm::vec3 targetPosition) {
    targetPosition.y = 0;
    glm::vec3 toTarget = targetPosition - from;
    toTarget.y = 0;
    // Squared lengths are compared to spare a root. From the origin with range 5, a target at (8,
    // 0, 6) is 10 away, its direction is (0.8, 0, 0.6), and the landing is (4, 0, 3).
    if (glm::dot(toTarget, toTarget) >= maxJumpRange * maxJumpRange) {
        return glm::vec3(from.x, 0, from.z) + glm::normalize(toTarget) * maxJumpRange;
    }
    Random* random = GetScene().Services().random;
    if (!random) {
        return targetPosition;
    }
    glm::vec2 direction = random->InsideUnitCircle();
    // Normalised so that the scatter distance is exactly the value drawn from randomOffset; a zero
    // vector cannot be normalised, so it becomes +x.
    direction = glm::dot(direction, direction) > 0 ? glm::normalize(direction) : glm::vec2(1, 0);
    return targetPosition + glm::vec3(direction.x, 0, direction.y) * randomOffset.GetRandom(*random);
}

glm::vec3 JumperEnemy::ReachableLandingPoint(glm::vec3 landing, glm::vec3 targetPosition) const {
    const NavigationWorld* navigation = GetScene().GetSystem<NavigationWorld>();
    // With no navigation world, or with any status other than complete, the jump goes to the
    // target's own place, however far that is.
    if (navigation &&
        navigation->CalculatePath(Position(), landing).status == NavigationPathStatus::complete) {
        return landing;
    }
    return targetPosition;
}

Routine JumperEnemy::DoAttacking() {
    _isJumping = true;
    jumpEffects.DoPizzazz(particleController.Get(), GetTransform(), -1);
    if (HasAnimationParameter(flyParameter)) {
        animationController->SetBool(flyParameter, true);
    }
    // Read once per jump: the character can leave the spot while the jumper is in the air.
    const glm::vec3 targetPlace = target ? target->Position() : Position();
    landingPoint = ReachableLandingPoint(ChooseLandingPoint(Position(), targetPlace), targetPlace);
    landingPoint.y = 0;

    Transform& model = animationController ? animationController->GetTransform() : GetTransform();
    glm::vec3 direction = targetPlace - Position();
    direction.y = 0;
    // Faces the target's place, which can differ from the scattered landing point.
    turnRoutine = StartRoutine(TurnModel(YawTowards(direction, model.Rotation()), lookAtPlayerRotationTime));
    co_await WaitForScaledTime(lookAtPlayerRotationTime);

    moveRoutine =
        StartRoutine(Move(landingPoint + glm::vec3(0, maxHeight, 0), timeToReachDestination, flyUpCurve));
    // Move runs alongside this wait, which covers the rise and the hang: 3 + 0.15 seconds by
    // default.
    co_await WaitForScaledTime(timeToReachDestination + hangTime);

    if (HasAnimationParameter(flyParameter)) {
        animationController->SetBool(flyParameter, false);
    }
    if (HasAnimationParameter(flightParameter)) {
        animationController->SetTrigger(flightParameter);
    } else {
        // Without the animation that calls it, the jumper would never come down.
        StompGround();
    }
}

Routine JumperEnemy::TurnModel(glm::quat to, float duration) {
    Transform& model = animationController ? animationController->GetTransform() : GetTransform();
    const glm::quat from = model.Rotation();
    for (float elapsed = 0; elapsed < duration; elapsed += GetTime().DeltaTime()) {
        model.SetRotation(glm::slerp(from, to, elapsed / duration));
        co_await NextFrame();
    }
    model.SetRotation(to);
}

// The curve is held by reference across frames, so callers must pass one that outlives the
// routine, such as a member.
Routine JumperEnemy::Move(glm::vec3 to, float duration, const Curve& curve) {
    // Remembered so that StompGround can finish a rise it cuts short.
    moveEnd = to;
    const glm::vec3 from = Position();
    for (float elapsed = 0; elapsed < duration; elapsed += GetTime().DeltaTime()) {
        GetTransform().SetPosition(glm::mix(from, to, curve.Evaluate(elapsed / duration)));
        co_await NextFrame();
    }
    GetTransform().SetPosition(to);
    // An empty handle tells StompGround that the rise is over and no snap to moveEnd is needed.
    moveRoutine = {};
    if (_isJumping && to.y > 0) {
        // At the apex: the marker shows where the jumper will come down.
        if (Indicator* indicator = LandingMarker()) {
            indicator->ShowIndicator(landingPoint, landingInitialOpacity, landingEndOpacity,
                                     hangTime + timeToReachDestination, attackRadius);
        }
    }
}

void JumperEnemy::StompGround() {
    // The animation event and DoIdle can both ask for a drop; the second request is ignored while
    // one is running.
    if (!alive || stompRoutine) {
        return;
    }
    // Still rising: jump to the apex first, so that the drop, which is vertical, ends on the
    // landing point.
    if (moveRoutine) {
        StopRoutine(moveRoutine);
        moveRoutine = {};
        GetTransform().SetPosition(moveEnd);
    }
    StopRoutine(turnRoutine);
    stompRoutine = StartRoutine(Stomp());
}

Routine JumperEnemy::Stomp() {
    const glm::vec3 from = Position();
    const glm::vec3 to(from.x, 0, from.z);
    for (float elapsed = 0; elapsed < timeToStomp; elapsed += GetTime().DeltaTime()) {
        GetTransform().SetPosition(glm::mix(from, to, stompCurve.Evaluate(elapsed / timeToStomp)));
        co_await NextFrame();
    }
    GetTransform().SetPosition(to);
    HideIndicator();
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    // The sphere only asks whether anything on the stomp layer is near enough, within 2 units for
    // attackRadius 1; the damage itself goes to the target.
    if (physics && target &&
        !physics->OverlapSphere(Position(), 2 * attackRadius, std::int32_t{1} << stompLayer).empty()) {
        target->DoDamage(Object().Name(), Object().Layer(), Position(), attackDamage);
    }
    DrawJumpTimer();
    // Both are reset before idle is entered: DoIdle must not see an unfinished jump, and the next
    // StompGround must find no stomp running.
    _isJumping = false;
    stompRoutine = {};
    SetState(EnemyState::idle);
}

// Walls do not end a jump; a contact while airborne is a landing.
void JumperEnemy::OnContact(const Collision& collision) {
    PlayContactEffects(collisionEffects, collision, true);
    PlayContactEffects(landEffects, collision, _isJumping);
}

void JumperEnemy::Collided(glm::vec3 position) {
    if (body) {
        body->SetVelocity(glm::vec3(0));
    }
    glm::vec3 own = Position();
    // Only the height is taken from the given position; x and z stay the jumper's own.
    own.y = position.y;
    GetTransform().SetPosition(own);
    Enemy::Collided(position);
}

void JumperEnemy::KnockBack(glm::vec3 force) {
    if (knockedBack) {
        return;
    }
    knockedBack = true;
    StopRoutine(knockBackRoutine);
    const EnemySettings& settings = Settings();
    // At weight 100 with the default settings the factor is 0.05 × 15 = 0.75, so a force of (0, 0,
    // 1) becomes (0, 0, 0.75).
    knockBackVelocity = 0.05f * force * settings.baseKockBack * (weight / 100);
    knockBackRoutine = StartRoutine(KnockBackRoutine(settings.baseKockBackDuration * (weight / 100)));
}

Routine JumperEnemy::KnockBackRoutine(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFixedStep();
        elapsed += GetTime().FixedDeltaTime();
        // Applied once per physics step without multiplying by the step time, so knockBackVelocity
        // acts as a distance per step, shaped by the curve.
        GetTransform().Translate(knockBackVelocity *
                                 Settings().kockbackCurve.Evaluate(duration > 0 ? elapsed / duration : 1));
    }
    knockedBack = false;
}

void JumperEnemy::Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) {
    if (!alive) {
        return;
    }
    // Stomp would normally hide the marker, but it is stopped here; ending the routines first also
    // keeps them from moving the body after death.
    HideIndicator();
    StopRoutine(moveRoutine);
    StopRoutine(turnRoutine);
    StopRoutine(stompRoutine);
    Enemy::Die(fromObject, projectile, fromExplosion);
}

std::string JumperEnemy::StateName() const {
    // Covers the turn on the ground before the rise as well, since _isJumping is set when the
    // attack begins.
    return _isJumping ? "jumping" : Enemy::StateName();
}

} // namespace floorbound
