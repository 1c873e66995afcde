#pragma once

#include "game/enemies/Enemy.h"
#include "game/numbers/MinMaxFloat.h"
#include "game/effects/LayerSelector.h"

#include <vector>

namespace floorbound {

// An enemy that stands stunned, turns to the character and winds up, then charges in a straight line
// at where the character stood until it runs into a body on one of its blocking layers, which stuns it
// again.
class EnemyCharging : public Enemy {
public:
    // Authored.
    std::string chargingParameter = "Charging";
    std::string runSpeedParameter = "RunSpeed";
    std::string stunnedParameter = "Stunned";
    // Seconds of the turn towards the character, of the wind-up and of the stun.
    MinMaxFloat waitTime{0.5f, 1};
    MinMaxFloat chargeTime{0.5f, 1};
    MinMaxFloat stunTime{1, 2};
    float chargeSpeed = 10;
    // Bodies on these layers stop a charge.
    std::vector<LayerSelector> blockLayers;
    // An aiming marker, destroyed with the enemy.
    Ref<SceneObject> pointer;

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("chargingParameter", chargingParameter);
        visit("runSpeedParameter", runSpeedParameter);
        visit("stunnedParameter", stunnedParameter);
        visit("waitTime", waitTime);
        visit("chargeTime", chargeTime);
        visit("stunTime", stunTime);
        visit("chargeSpeed", chargeSpeed, AtLeast(0.0f));
        visit("blockLayers", blockLayers);
        visit("pointer", pointer);
    }

    // Run-time state: the phase of the idle routine, for the state dump.
    enum class Phase { stunned, turning, windingUp, charging };
    Phase phase = Phase::stunned;

    // Only from idle: the charge starts at once.
    void OnInRange(SceneObject& other) override;
    // The charger never attacks by distance.
    void HandleAttack() override {}
    // The stun, the turn towards the character and the wind-up; then the charge.
    Routine DoIdle() override;
    // Straight on at the point the wind-up aimed at, until a blocking body stops it.
    Routine DoAttacking() override;
    // A blocking body ends a charge (with a stun); walls do nothing else.
    void OnContact(const Collision& collision) override;
    void Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) override;
    using Enemy::Die;
    std::string StateName() const override;

private:
    float Draw(const MinMaxFloat& range) const;
    void SetAnimationBool(const std::string& name, bool value);
};

} // namespace floorbound
