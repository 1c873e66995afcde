#pragma once

#include "game/enemies/Enemy.h"
#include "game/numbers/BigValue.h"

#include <cstdint>

namespace floorbound {

// The enemy of treasure rooms: it never attacks, flees the character when it comes near and spills
// coins and health packs as it loses health. On death it drops its coins like any enemy.
class TreasureEnemy : public Enemy {
public:
    // Authored. Agent values while the character is near, and otherwise.
    float panicMaxSpeed = 20;
    float panicAcceleration = 15;
    float panicTurnSpeed = 540;
    float normalMaxSpeed = 8;
    float normalAcceleration = 10;
    float normalTurnSpeed = 360;
    // The character is near within this distance; also the length of each flight.
    float avoidanceRange = 5;
    // Health lost, as fractions of the maximum health, between two coin spills and two health packs.
    float coinSpewPercentage = 0;
    float healthPackSpewPercentage = 0;
    // A coin spill is worth baseCoinDrop × (coinDropMultiplier × (level div levelIncrement) + 1).
    BigValue baseCoinDrop;
    std::int32_t levelIncrement = 10;
    float coinDropMultiplier = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("panicMaxSpeed", panicMaxSpeed);
        visit("panicAcceleration", panicAcceleration);
        visit("panicTurnSpeed", panicTurnSpeed);
        visit("normalMaxSpeed", normalMaxSpeed);
        visit("normalAcceleration", normalAcceleration);
        visit("normalTurnSpeed", normalTurnSpeed);
        visit("avoidanceRange", avoidanceRange);
        visit("coinSpewPercentage", coinSpewPercentage);
        visit("healthPackSpewPercentage", healthPackSpewPercentage);
        visit("baseCoinDrop", baseCoinDrop);
        visit("levelIncrement", levelIncrement);
        visit("coinDropMultiplier", coinDropMultiplier);
    }

    // Run-time state.
    float avoidRangeSqr = 0;
    std::int32_t coinDropDamage = 0;
    std::int32_t healthDropDamage = 0;
    std::int32_t curCoinDamage = 0;
    std::int32_t curHealthDamage = 0;

    void OnInitialize() override;
    // Stores the target only: the carrier keeps fleeing or watching.
    void SetTarget(Ref<LevelCharacter> newTarget) override;
    void DoDamage(int damage, SceneObject* fromObject, bool fromExplosion) override;
    void DoDamage(const Projectile& projectile, SceneObject* fromObject) override;
    // Each frame: panic values on the agent while the character is near, and flight from idle.
    void HandleAttack() override;
    void OnReachMaxHitTolerance() override;
    Routine DoWalking() override;
    Routine DoIdle() override;
    // A walkable point avoidanceRange away in a random direction.
    glm::vec3 GetRandomPosition() override;
    // The carrier cannot be pushed.
    void KnockBack(glm::vec3 force) override;

    bool TargetInRange() const;
    // Adds the health lost to both counters; at most one coin spill and one health pack per call.
    void ReportDamageDone(int lost);
    // The worth of one coin spill on `level`.
    BigValue CoinSpillAt(int level) const;
};

} // namespace floorbound
