#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Curve.h"

#include <array>
#include <string>
#include <vector>

namespace floorbound {

// How a condition reads its parameter: If / IfNot for bools (If for a set trigger); Greater / Less for
// floats and ints; Equals / NotEqual for ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

constexpr auto EnumEntries(AnimatorConditionMode) {
    using Entry = EnumEntry<AnimatorConditionMode>;
    return std::array{
        Entry{AnimatorConditionMode::If, "If"},           Entry{AnimatorConditionMode::IfNot, "IfNot"},
        Entry{AnimatorConditionMode::Greater, "Greater"}, Entry{AnimatorConditionMode::Less, "Less"},
        Entry{AnimatorConditionMode::Equals, "Equals"},   Entry{AnimatorConditionMode::NotEqual, "NotEqual"}};
}

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    // Filled when the controller is prepared: the parameter's index.
    int parameterIndex = -1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("parameter", parameter);
        visit("mode", mode);
        visit("threshold", threshold);
    }
};

// A way out of a state (or, in a layer's anyStateTransitions, out of whatever state it is in). It is
// taken when all its conditions hold and, with an exit time, once the state's normalised time has
// reached it; the triggers it tests are then reset. The two states blend over `duration` seconds.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the state left (1 = one full pass).
    float exitTime = 1;
    float duration = 0.1f;
    // Whether an any-state transition may restart the state it leads to while in it.
    bool canTransitionToSelf = false;

    int destinationIndex = -1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("destination", destination);
        visit("conditions", conditions);
        visit("hasExitTime", hasExitTime);
        visit("exitTime", exitTime);
        visit("duration", duration);
        visit("canTransitionToSelf", canTransitionToSelf);
    }
};

enum class PoseProperty { LocalPosition, LocalRotation, LocalScale };

constexpr auto EnumEntries(PoseProperty) {
    using Entry = EnumEntry<PoseProperty>;
    return std::array{Entry{PoseProperty::LocalPosition, "LocalPosition"},
                      Entry{PoseProperty::LocalRotation, "LocalRotation"},
                      Entry{PoseProperty::LocalScale, "LocalScale"}};
}

// One property of one object below the animator, driven over the state's normalised time (0..1 each
// pass). The curves give an offset from the object's rest pose: added to the position and the scale,
// Euler degrees turned on top of the rotation. An axis without keys stays at rest.
struct PoseTrack {
    // "/"-separated path from the animator's object; empty for the object itself.
    std::string object;
    PoseProperty property = PoseProperty::LocalRotation;
    Curve x;
    Curve y;
    Curve z;

    // Filled when the controller is prepared: which of the controller's channels this track drives.
    int channel = -1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("object", object);
        visit("property", property);
        visit("x", x);
        visit("y", y);
        visit("z", z);
    }
};

// Calls the named operation of a component on the animator's object (or a parent) when the state's
// normalised time passes `time` (0..1), once in every pass.
struct AnimationEvent {
    float time = 0;
    std::string operation;

    // Filled when the controller is prepared: the event's number within the controller.
    int index = -1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("time", time);
        visit("operation", operation);
    }
};

struct AnimatorState {
    std::string name;
    // Seconds of one pass at speed 1.
    float length = 1;
    float speed = 1;
    // A float parameter the speed is multiplied by ("RunSpeed"); none when empty.
    std::string speedParameter;
    bool loop = true;
    std::vector<PoseTrack> tracks;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorTransition> transitions;

    int speedParameterIndex = -1;
    // Per channel of the controller, the track of this state that drives it, or -1.
    std::vector<int> trackOfChannel;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("name", name);
        visit("length", length);
        visit("speed", speed);
        visit("speedParameter", speedParameter);
        visit("loop", loop);
        visit("tracks", tracks);
        visit("events", events);
        visit("transitions", transitions);
    }
};

} // namespace floorbound
