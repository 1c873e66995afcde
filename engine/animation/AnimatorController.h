#pragma once

#include "engine/animation/AnimatorState.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/Fields.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace floorbound {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

constexpr auto EnumEntries(AnimatorParameterType) {
    using Entry = EnumEntry<AnimatorParameterType>;
    return std::array{Entry{AnimatorParameterType::Bool, "Bool"},
                      Entry{AnimatorParameterType::Trigger, "Trigger"},
                      Entry{AnimatorParameterType::Float, "Float"}, Entry{AnimatorParameterType::Int, "Int"}};
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    bool defaultBool = false;
    float defaultFloat = 0;
    int defaultInt = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("name", name);
        visit("type", type);
        visit("defaultBool", defaultBool);
        visit("defaultFloat", defaultFloat);
        visit("defaultInt", defaultInt);
    }
};

// A state machine of its own. Layers are blended in order, each over the ones before it by its weight,
// on the channels its states animate; the first layer always counts fully.
struct AnimatorLayer {
    std::string name;
    float weight = 1;
    // The state the layer starts in; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int defaultStateIndex = 0;
    // The controller's channels that some state of this layer animates, in ascending order.
    std::vector<int> channels;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("name", name);
        visit("weight", weight);
        visit("defaultState", defaultState);
        visit("states", states);
        visit("anyStateTransitions", anyStateTransitions);
    }
};

// One property of one object that some state of the controller animates.
struct PoseChannel {
    std::string object;
    PoseProperty property = PoseProperty::LocalRotation;
};

// An animation controller as content describes it (a settings record, "AnimatorController"), shared by
// every Animator that names it: its parameters, layers, states, transitions, poses and events.
// Names are resolved and checked once, by Prepare, when the record is loaded.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("parameters", parameters);
        visit("layers", layers);
        if constexpr (std::is_same_v<Visitor, JsonFieldReader>) {
            Prepare(visit.Context().errors, visit.Context().file);
        }
    }

    // Resolves every name to its index and checks the description; each error names `file` and the
    // field. Call it once more after changing a controller built in code. False when anything is wrong.
    bool Prepare(ContentErrors& errors, std::string_view file);
    bool IsPrepared() const { return prepared; }

    // The index of the parameter, or -1.
    int FindParameter(std::string_view name) const;
    // The index of the state in the layer, or -1.
    int FindState(int layer, std::string_view name) const;
    const std::vector<PoseChannel>& Channels() const { return channels; }
    // Animation events of every state together; each event's `index` is its place in this count.
    int EventCount() const { return eventCount; }

private:
    std::map<std::string, int, std::less<>> parameterIndices;
    std::vector<PoseChannel> channels;
    int eventCount = 0;
    bool prepared = false;
};

} // namespace floorbound
