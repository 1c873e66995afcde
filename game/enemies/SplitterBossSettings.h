#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/content/FieldRules.h"

#include <vector>

namespace floorbound {

// One stage of the splitting boss: the template its bodies are made from, and their tuning.
struct SplitterBossIteration {
    // Normally a SplitterBoss; any other enemy makes ordinary enemies with this stage's tuning.
    TemplateRef objectTemplate;
    int health = 100;
    float moveSpeed = 3;
    // Degrees per second of the rolling model.
    float angularVelocity = 15;
    // Contact damage, scaled to the level.
    int damage = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("template", objectTemplate);
        visit("health", health, AtLeast(1));
        visit("moveSpeed", moveSpeed, AtLeast(0.0f));
        visit("angularVelocity", angularVelocity);
        visit("damage", damage, AtLeast(0));
    }
};

// The game-wide tuning of the splitting boss (the enemy settings' `splitterBossSettings`): its stages,
// stage 0 (the body placed in the room) first. Stage s has 2^s bodies.
struct SplitterBossSettings {
    std::vector<SplitterBossIteration> iterations;

    template <class Visitor> void Fields(Visitor& visit) { visit("iterations", iterations); }
};

} // namespace floorbound
