#pragma once

#include "engine/physics/PhysicsLayers.h"

#include <glm/glm.hpp>

namespace floorbound {

// The physics world's settings: the settings record named "physics" in content.
struct PhysicsSettings {
    // World units per second squared.
    glm::vec3 gravity{0, -9.81f, 0};
    // Contacts closing slower than this (world units per second) do not bounce, so resting bodies settle.
    float bounceThreshold = 2;
    PhysicsLayers layers;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("gravity", gravity);
        visit("bounceThreshold", bounceThreshold);
        visit("layers", layers);
    }
};

} // namespace floorbound
