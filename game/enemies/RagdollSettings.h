#pragma once

#include "game/numbers/MinMaxFloat.h"

namespace floorbound {

// How hard one kind of death throws a body: a horizontal push along the death's direction and an
// upward push, each drawn from its range.
struct RagdollForceSettings {
    MinMaxFloat directionalForce{4, 6};
    MinMaxFloat yForce{4, 6};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("directionalForce", directionalForce);
        visit("yForce", yForce);
    }
};

// Shared by ragdolls and droppable props: how they start, fall and disappear after a death.
struct RagdollSettings {
    // Bodies start animated (kinematic) until the death throws them.
    bool disableOnStart = true;
    // Added upwards every frame (scaled by the time scale) to thrown bodies, which ignore the world's
    // gravity so that a death reads clearly at any physics setting.
    float fauxGravity = -23;
    float destroyAfterSeconds = 5;
    RagdollForceSettings collisionForce;
    RagdollForceSettings projectileForce;
    RagdollForceSettings explosionForce;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("disableOnStart", disableOnStart);
        visit("fauxGravity", fauxGravity);
        visit("destroyAfterSeconds", destroyAfterSeconds);
        visit("collisionForce", collisionForce);
        visit("projectileForce", projectileForce);
        visit("explosionForce", explosionForce);
    }
};

} // namespace floorbound
