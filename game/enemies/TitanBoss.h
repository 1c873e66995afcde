#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Fields.h"
#include "engine/math/Curve.h"
#include "engine/tween/TweenHandle.h"
#include "game/enemies/Boss.h"

#include <array>
#include <cstdint>
#include <vector>

namespace floorbound {

class EnemyGrenade;
class Indicator;

enum class TitanState : std::int32_t { IDLE = 0, CHASING = 1, ATTACKING = 2 };

constexpr auto EnumEntries(TitanState) {
    return std::array{EnumEntry<TitanState>{TitanState::IDLE, "IDLE"},
                      EnumEntry<TitanState>{TitanState::CHASING, "CHASING"},
                      EnumEntry<TitanState>{TitanState::ATTACKING, "ATTACKING"}};
}

// TOTAL is the number of attacks, not an attack.
enum class TitanBossAttack : std::int32_t { FOOT_STOMP = 0, OBJECT_THROW = 1, JUMP = 2, TOTAL = 3 };

constexpr auto EnumEntries(TitanBossAttack) {
    return std::array{EnumEntry<TitanBossAttack>{TitanBossAttack::FOOT_STOMP, "FOOT_STOMP"},
                      EnumEntry<TitanBossAttack>{TitanBossAttack::OBJECT_THROW, "OBJECT_THROW"},
                      EnumEntry<TitanBossAttack>{TitanBossAttack::JUMP, "JUMP"},
                      EnumEntry<TitanBossAttack>{TitanBossAttack::TOTAL, "TOTAL"}};
}

// A large walker that chases the character and, on a timer that runs faster as it loses health, stomps
// the ground around it, throws an object at the character or jumps onto it. Each attack is marked on the
// floor before it lands and timed by the titan's animations, whose events call the operations below.
// While in the air it cannot be aimed at.
class TitanBoss : public Boss {
public:
    // Authored.
    // Seconds until the next attack, from the health fraction (0..1).
    Curve timeBetweenAttacksGraph = Curve::Constant(3);
    TemplateRef jumpAreaIndicatorTemplate;
    TemplateRef stompAreaIndicatorTemplate;
    TemplateRef throwAreaIndicatorTemplate;
    // Degrees per second.
    float rotationSpeed = 180;
    // Their x and z bound the jump's landing point. Children of the titan in its template are left
    // behind where the titan starts, so that the bounds stay with the room.
    Ref<SceneObject> lowerSafeBound;
    Ref<SceneObject> upperSafeBound;
    float stompSpeedMultiplier = 1;
    int stompDamage = 20;
    float stompRadius = 5;
    float stompIndicatorFadeDuration = 1.5f;
    float stompIndicatorStartAlpha = 0.3f;
    float stompIndicatorEndAlpha = 0.5f;
    float throwSpeedMultiplier = 1;
    // Enemy grenade templates, one drawn per throw.
    std::vector<TemplateRef> throwableTemplateList;
    // The hand that holds the object until its release.
    Ref<SceneObject> throwableSpawnPos;
    int throwableDamage = 1;
    float throwableArea = 5;
    float throwIndicatorStartAlpha = 0.3f;
    float throwIndicatorEndAlpha = 0.5f;
    float throwIndicatorFadeDuration = 0.2f;
    // Seconds in the air, the jump's height, and the landing's damage radius and damage.
    float jumpTime = 1;
    float jumpPower = 4;
    float jumpLandingAOE = 3;
    int jumpLandDamage = 20;
    float jumpIndicatorStartAlpha = 0.3f;
    float jumpIndicatorEndAlpha = 1;
    bool lockRotationWhenJumping = false;
    // Animation parameters: trigger, then three bools.
    std::string chaseParameter = "Chase";
    std::string jumpParameter = "Jump";
    std::string throwParameter = "Throw";
    std::string stompParameter = "Stomp";
    // Always casts forceAttackState.
    bool testing = false;
    TitanBossAttack forceAttackState = TitanBossAttack::FOOT_STOMP;
    PizzazzOnEvent jumpEffects;
    PizzazzOnEvent stompEffects;
    // Played once when the titan enters its room (a shake of the camera, a roar).
    PizzazzOnEvent introEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("timeBetweenAttacksGraph", timeBetweenAttacksGraph);
        visit("jumpAreaIndicatorTemplate", jumpAreaIndicatorTemplate);
        visit("stompAreaIndicatorTemplate", stompAreaIndicatorTemplate);
        visit("throwAreaIndicatorTemplate", throwAreaIndicatorTemplate);
        visit("rotationSpeed", rotationSpeed, AtLeast(0.0f));
        visit("lowerSafeBound", lowerSafeBound);
        visit("upperSafeBound", upperSafeBound);
        visit("stompSpeedMultiplier", stompSpeedMultiplier);
        visit("stompDamage", stompDamage);
        visit("stompRadius", stompRadius, AtLeast(0.0f));
        visit("stompIndicatorFadeDuration", stompIndicatorFadeDuration, AtLeast(0.0f));
        visit("stompIndicatorStartAlpha", stompIndicatorStartAlpha);
        visit("stompIndicatorEndAlpha", stompIndicatorEndAlpha);
        visit("throwSpeedMultiplier", throwSpeedMultiplier);
        visit("throwableTemplateList", throwableTemplateList);
        visit("throwableSpawnPos", throwableSpawnPos);
        visit("throwableDamage", throwableDamage);
        visit("throwableArea", throwableArea, AtLeast(0.0f));
        visit("throwIndicatorStartAlpha", throwIndicatorStartAlpha);
        visit("throwIndicatorEndAlpha", throwIndicatorEndAlpha);
        visit("throwIndicatorFadeDuration", throwIndicatorFadeDuration, AtLeast(0.0f));
        visit("jumpTime", jumpTime, Above(0.0f));
        visit("jumpPower", jumpPower);
        visit("jumpLandingAOE", jumpLandingAOE, AtLeast(0.0f));
        visit("jumpLandDamage", jumpLandDamage);
        visit("jumpIndicatorStartAlpha", jumpIndicatorStartAlpha);
        visit("jumpIndicatorEndAlpha", jumpIndicatorEndAlpha);
        visit("lockRotationWhenJumping", lockRotationWhenJumping);
        visit("chaseParameter", chaseParameter);
        visit("jumpParameter", jumpParameter);
        visit("throwParameter", throwParameter);
        visit("stompParameter", stompParameter);
        visit("testing", testing);
        visit("forceAttackState", forceAttackState);
        visit("jumpEffects", jumpEffects);
        visit("stompEffects", stompEffects);
        visit("introEffects", introEffects);
    }

    // Run-time state.
    float _nextAttackTime = 0;
    TitanState _currentState = TitanState::CHASING;
    // The grenade held or last thrown.
    Ref<EnemyGrenade> _throwableObject;
    Ref<Indicator> _jumpIndicator;
    Ref<Indicator> _stompIndicator;
    Ref<Indicator> _throwIndicator;
    bool _allowRotation = true;
    bool _isJumping = false;
    // Seconds of the jump animation from launch to landing at speed 1.
    float _jumpBaseTime = 0.75f;
    glm::vec3 _jumpTarget{0};
    glm::vec3 _throwPos{0};

    // The base's, then the titan's health from the settings, the boss bar, the markers and the scaled
    // attack damage.
    void OnInitialize() override;
    // Each frame: the attack timer and the turn towards the character.
    void HandleAttack() override;
    int GetBossHealth() const override { return health; }
    bool IsJumping() const override { return _isJumping; }
    // Walls do not stop the titan.
    void OnContact(const Collision& collision) override;
    // The base's, then the markers hidden and a held or flying object removed.
    void Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) override;
    using Enemy::Die;
    std::string StateName() const override;

    // Starts `attack` (a stomp of a character out of reach becomes a jump).
    void CastAttack(TitanBossAttack attack);
    // The attack the timer picks: forceAttackState when testing, else one of the three at random.
    TitanBossAttack ChooseAttack();
    void SetTitanState(TitanState newState, bool force = false);

    // Called by the titan's animations.
    void DoFootStompDamage();
    void JumpLaunch();
    void DoJumpStomp();
    void SpawnThrowable();
    void OnAimThrow();
    void ReleaseThrowable();
    // Hides the throw marker; the thrown object's explosion callback.
    void OnHitWalls();

    // Where a jump aimed at `aim` lands: clamped into the safe bounds.
    glm::vec3 ClampToSafeBounds(glm::vec3 aim) const;
    float AttackWaitFromCurve() const;

protected:
    std::string BossKind() const override { return "titan"; }
    std::string BossState() const override;

private:
    Indicator* CreateIndicator(const TemplateRef& indicatorTemplate, const char* field);
    // Every collider of the character within `radius` of the titan: it takes `damage`, once.
    void DamageCharacterWithin(float radius, int damage);
    void HaltWalking(bool halted);
    int ScaledAttackDamage(int baseDamage);

    TitanBossAttack castAttack = TitanBossAttack::FOOT_STOMP;
    TweenHandle jumpTween;
};

} // namespace floorbound
