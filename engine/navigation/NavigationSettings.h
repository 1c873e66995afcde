#pragma once

#include "engine/content/FieldRules.h"

namespace floorbound {

// How walkable meshes are baked and how many agents may walk them. Loaded from the settings named
// "navigation"; lengths in world units, angles in degrees.
struct NavigationSettings {
    // The agent the mesh is baked for: its centre keeps this far from walls and obstacles.
    float agentRadius = 0.5f;
    // Nothing may hang lower than this above a walkable surface.
    float agentHeight = 2;
    // Highest step an agent walks up or down.
    float maxClimb = 0.4f;
    // Steepest walkable surface.
    float maxSlope = 45;
    // Horizontal and vertical size of the cells the surface is sampled in; smaller is more exact and
    // slower to bake.
    float cellSize = 0.125f;
    float cellHeight = 0.02f;
    // How far a destination or path end may lie from the mesh and still be moved onto it.
    float destinationSearchDistance = 5;
    // Agents on the mesh at once; further agents stay off it.
    int maxAgents = 256;
    // Steps of the crowd (paths, avoidance, movement) per second of scaled time; agents are shown
    // between two steps on every frame.
    float crowdStepRate = 30;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("agentRadius", agentRadius, AtLeast(0));
        visit("agentHeight", agentHeight, Above(0));
        visit("maxClimb", maxClimb, AtLeast(0));
        visit("maxSlope", maxSlope, InRange{0, 90});
        visit("cellSize", cellSize, Above(0));
        visit("cellHeight", cellHeight, Above(0));
        visit("destinationSearchDistance", destinationSearchDistance, AtLeast(0));
        visit("maxAgents", maxAgents, AtLeast(0));
        visit("crowdStepRate", crowdStepRate, Above(0));
    }
};

} // namespace floorbound
