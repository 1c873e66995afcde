#pragma once

namespace floorbound {

// How props fly off a dead enemy (the enemy art settings' `propSettings`).
struct EnemyPropSettings {
    // Strength of the random spin given to a thrown prop.
    float randomForceMultiplier = 100;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("randomForceMultiplier", randomForceMultiplier);
    }
};

} // namespace floorbound
