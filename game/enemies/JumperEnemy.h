#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/math/Curve.h"
#include "game/enemies/Enemy.h"
#include "game/numbers/MinMaxFloat.h"

namespace floorbound {

class Indicator;

// An enemy that never walks: on a timer it leaps high towards the character, hangs over its landing
// point while a marker on the floor shows where it will come down, and stomps whatever stands there.
// While in the air it cannot be aimed at.
class JumperEnemy : public Enemy {
public:
    // The character's collider that a stomp looks for.
    static constexpr int stompLayer = 13;
    // Below this height the jumper has fallen through the floor; it is put back at fallResetHeight.
    static constexpr float fallGuardHeight = -1.5f;
    static constexpr float fallResetHeight = -1;

    // Authored.
    // Longest horizontal jump.
    float maxJumpRange = 5;
    // Seconds of the rise to the apex above the landing point, and the apex's height.
    float timeToReachDestination = 3;
    float maxHeight = 10;
    // The stomp hits within 2 × attackRadius; also the landing marker's radius.
    float attackRadius = 1;
    MinMaxFloat timeBetweenJumps{2, 3};
    // Scatter of the landing point around the character on short jumps.
    MinMaxFloat randomOffset{1, 5};
    // Seconds at the apex, and of the drop.
    float hangTime = 0.15f;
    float timeToStomp = 0.15f;
    TemplateRef landingIndicatorTemplate;
    float landingInitialOpacity = 0.3f;
    float landingEndOpacity = 1;
    // Easing of the rise and of the drop, over 0..1.
    Curve flyUpCurve = Curve::EaseInOut(0, 0, 1, 1);
    Curve stompCurve = Curve::Linear(0, 0, 1, 1);
    float lookAtPlayerRotationTime = 0.2f;
    // Played as a jump begins, and on a contact while airborne.
    PizzazzOnEvent jumpEffects;
    PizzazzOnEvent landEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("maxJumpRange", maxJumpRange, AtLeast(0.0f));
        visit("timeToReachDestination", timeToReachDestination, AtLeast(0.0f));
        visit("maxHeight", maxHeight);
        visit("attackRadius", attackRadius, AtLeast(0.0f));
        visit("timeBetweenJumps", timeBetweenJumps);
        visit("randomOffset", randomOffset);
        visit("hangTime", hangTime, AtLeast(0.0f));
        visit("timeToStomp", timeToStomp, AtLeast(0.0f));
        visit("landingIndicatorTemplate", landingIndicatorTemplate);
        visit("landingInitialOpacity", landingInitialOpacity);
        visit("landingEndOpacity", landingEndOpacity);
        visit("flyUpCurve", flyUpCurve);
        visit("stompCurve", stompCurve);
        visit("lookAtPlayerRotationTime", lookAtPlayerRotationTime, AtLeast(0.0f));
        visit("jumpEffects", jumpEffects);
        visit("landEffects", landEffects);
    }

    // Run-time state.
    float jumpTimer = 0;
    bool knockedBack = false;
    bool _isJumping = false;
    Ref<SceneObject> landIndicatorObject;

    void OnInitialize() override;
    // Each frame: the jump timer, and the guard against falling through the floor.
    void HandleAttack() override;
    Routine DoIdle() override;
    Routine DoWalking() override;
    // The jump: turn to the landing point, rise above it, hang, then hand over to the "Flight"
    // animation, whose event stomps.
    Routine DoAttacking() override;
    // Called by the "Flight" animation: the drop onto the landing point and the stomp.
    void StompGround();
    // Walls do not send a jumper back to idle.
    void OnContact(const Collision& collision) override;
    void Collided(glm::vec3 position) override;
    // Ignored while a knockback runs; works without navigation.
    void KnockBack(glm::vec3 force) override;
    Routine KnockBackRoutine(float duration) override;
    void Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) override;
    using Enemy::Die;
    bool IsJumping() const override { return _isJumping; }
    std::string StateName() const override;

    // Where a jump from `from` towards `targetPosition` comes down, before the reachability test: along
    // the line, at most maxJumpRange away, or scattered near the target when it is closer than that.
    glm::vec3 ChooseLandingPoint(glm::vec3 from, glm::vec3 targetPosition);

private:
    // The point one reaches without a complete walkable path lands on `targetPosition` instead.
    glm::vec3 ReachableLandingPoint(glm::vec3 landing, glm::vec3 targetPosition) const;
    // Moves the jumper from where it is to `to` over `duration`, eased by `curve`.
    Routine Move(glm::vec3 to, float duration, const Curve& curve);
    Routine TurnModel(glm::quat to, float duration);
    Routine Stomp();
    Indicator* LandingMarker() const;
    void HideIndicator();
    void DrawJumpTimer();

    glm::vec3 landingPoint{0};
    glm::vec3 moveEnd{0};
    RoutineHandle moveRoutine;
    RoutineHandle turnRoutine;
    RoutineHandle stompRoutine;
};

} // namespace floorbound
