#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"
#include "game/numbers/MinMaxFloat.h"

#include <vector>

namespace floorbound {

class Indicator;
class Transform;

// A lobber: when the target comes in range it stops, turns to it and throws one grenade in an arc onto
// a spot near the target, marked on the floor until the grenade explodes. The throw animation calls
// "ThrowGrenade" at the release and "CompleteThrowing" at its end.
class GrenadeLobberEnemy : public Enemy {
public:
    // Authored.
    // Radius of the scatter of the landing spot around the target.
    MinMaxFloat minMaxOffset{0, 2};
    // Scaled at initialisation like the attack damage.
    int grenadeDamage = 1;
    // Radius of the explosion and of the landing marker.
    float grenadeArea = 5;
    // Where grenades leave; the enemy's own position when not set.
    Ref<SceneObject> projectileSocket;
    TemplateRef grenadeTemplate;
    TemplateRef grenadeIndicatorTemplate;
    // The marker fades from the start to the end alpha over the duration (seconds).
    float indicatorStartAlpha = 0.25f;
    float indicatorEndAlpha = 0.6f;
    float indicatorFadeDuration = 0.8f;
    // Seconds to turn to the target when an attack starts.
    float lookAtPlayerRotationTime = 0.2f;

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("minMaxOffset", minMaxOffset);
        visit("grenadeDamage", grenadeDamage);
        visit("grenadeArea", grenadeArea);
        visit("projectileSocket", projectileSocket);
        visit("grenadeTemplate", grenadeTemplate);
        visit("grenadeIndicatorTemplate", grenadeIndicatorTemplate);
        visit("indicatorStartAlpha", indicatorStartAlpha);
        visit("indicatorEndAlpha", indicatorEndAlpha);
        visit("indicatorFadeDuration", indicatorFadeDuration);
        visit("lookAtPlayerRotationTime", lookAtPlayerRotationTime);
    }

    // Run-time state.
    // Every marker made so far, reused while not shown; they stay for the lobber's life.
    std::vector<Ref<Indicator>> _indicatorList;

    // The base's, then the grenade damage scaled as the attack damage is.
    void OnInitialize() override;
    // Each frame: from idle with the target in range, attack and turn to the target.
    void HandleAttack() override;
    void OnInRange(SceneObject& other) override;
    // A walking lobber that is hit repeatedly stops.
    void OnReachMaxHitTolerance() override;
    Routine DoAttacking() override;
    // A wall sends the lobber to idle, but never interrupts a throw.
    void OnContact(const Collision& collision) override;

    // Called by the throw animation; a dead lobber throws nothing.
    void ThrowGrenade();
    void CompleteThrowing();
    // The first marker not shown, or a new hidden one; null when the template does not build.
    Indicator* GetIndicator();
};

} // namespace floorbound
