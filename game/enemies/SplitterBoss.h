#pragma once

#include "game/enemies/Boss.h"
#include "game/enemies/SplitterBossSettings.h"

#include <vector>

namespace floorbound {

// A rolling body that bounces around the room. Each time a body dies it splits into two bodies of the
// next, smaller stage, which move off along perpendicular diagonals, until the last stage. Its stages
// come from the enemy settings; only the body placed in the room sets up the boss bar, with the health
// of every stage together.
class SplitterBoss : public Boss {
public:
    // Authored: set on the body placed in the room, clear on the stage templates.
    bool initialSplitterBoss = true;

    template <class Visitor> void Fields(Visitor& visit) {
        Enemy::Fields(visit);
        visit("initialSplitterBoss", initialSplitterBoss);
    }

    // Run-time state.
    std::vector<SplitterBossIteration> iterations;
    int currentIteration = 0;
    // Degrees per second of the rolling model.
    float angularSpeed = 0;
    // The diagonal the body runs along, one unit on each ground axis.
    glm::vec3 rollingDirection{0};

    void OnInitialize() override;
    // Keeps the body running along its diagonal and rolls the model along its velocity.
    void FixedUpdate() override;
    // Stage 0's health plus each later stage's health times its 2^s bodies, scaled to the level.
    int GetBossHealth() const override;
    // Makes this body a body of stage `iteration`, moving along the diagonal pair `random` (0 or 1)
    // picks.
    void SetupStage(int iteration, int random);
    // Plays the contact effects and keeps the body running at its stage's speed along a diagonal.
    void OnContact(const Collision& collision) override;
    // Splits into two bodies of the next stage (none after the last), reports the death and switches
    // the body off; no props, death material or ragdoll.
    void Die(SceneObject* fromObject, const Projectile* projectile, bool fromExplosion) override;
    using Enemy::Die;

protected:
    std::string BossKind() const override { return "splitter"; }
    std::string BossState() const override;

private:
    void SplitInto(const SplitterBossIteration& stage);
    void KeepRolling(glm::vec3 push);
};

} // namespace floorbound
