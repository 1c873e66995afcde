#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/FieldRules.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "game/effects/PizzazzOnEvent.h"
#include "game/levels/LevelEnd.h"

#include <string>

namespace floorbound {

// A room's exit: a door that blocks the way until its opening has played, and the level-end trigger
// behind it, armed when the gateway opens.
class Gateway : public Component {
public:
    // Authored.
    Ref<Animator> animationController;
    // The bool parameter set to true to play the opening.
    std::string openAnimationParam = "Open";
    // The state the opening plays in. The door gives way only once this state has played through:
    // a looping closed state counts past 1 too, so its time alone would open the door at once.
    std::string openStateName = "Open";
    // Inactive until the gateway opens.
    Ref<LevelEnd> levelEnd;
    Ref<BoxCollider> doorCollider;
    // Played by the level as the gateway opens.
    PizzazzOnEvent openEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("animationController", animationController);
        visit("openAnimationParam", openAnimationParam);
        visit("openStateName", openStateName);
        visit("levelEnd", levelEnd, Required());
        visit("doorCollider", doorCollider);
        visit("openEffects", openEffects);
    }

    // Plays the opening, arms the level end at once and takes the door collider away once the opening
    // has played (at once without an animation controller).
    void Open();
    // Whether the level end is armed.
    bool IsOpen() const;
    // Whether layer 0 of the animation controller has played the opening state through.
    bool OpeningPlayed() const;

private:
    Routine DisableDoorOnceOpened();

    RoutineHandle doorRoutine;
};

} // namespace floorbound
