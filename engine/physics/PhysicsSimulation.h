/*
 * Holds the Bullet objects of one world together, so that they are created and destroyed as a
 * unit.
 */
#pragma once

// The Bullet objects behind a PhysicsWorld. Internal to engine/physics.

#include "engine/physics/BulletHooks.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace floorbound {

struct PhysicsWorld::Simulation {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four objects it points to, so it is built last of them and destroyed
    // first.
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    LayerPairFilter filter;
    ContactTracker contacts;
};

} // namespace floorbound
