/*
 * Turns a controller described by names into one that can be run by index, collecting every
 * problem it finds along the way. Prepare fills the parameter lookup first, because conditions and
 * speed parameters are resolved through FindParameter while it walks the layers. That walk also
 * hands out channel and event numbers that are shared by the whole controller. Only when all
 * layers have been seen is the number of channels final, so the per-state and per-layer channel
 * tables are built in a second walk. FindParameter answers from the index Prepare built, while
 * FindState scans the states directly.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <set>

namespace floorbound {

namespace {

// An Int takes the four comparing modes, and a Trigger takes only If, so a condition waiting for a
// trigger not to be set is refused.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    case AnimatorParameterType::Trigger:
        return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Float:
        return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
        return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
    }
    // Reached only by a value outside the enum, which fits no mode.
    return false;
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

} // namespace

// Knows only what the last Prepare indexed: before the first call every name gives -1, and
// parameters added since are not found. Where a name is listed twice, the first one is returned.
int AnimatorController::FindParameter(std::string_view name) const {
    const auto found = parameterIndices.find(name);
    return found == parameterIndices.end() ? -1 : found->second;
}

// Compares names in list order, so the first of two equal names wins. Prepare relies on this
// working on the raw description, since it resolves destinations while it is still checking the
// layer.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        return -1;
    }
    const auto& states = layers[static_cast<std::size_t>(layer)].states;
    const auto found = std::find_if(states.begin(), states.end(),
                                    [&](const AnimatorState& state) { return state.name == name; });
    return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

bool AnimatorController::Prepare(ContentErrors& errors, std::string_view file) {
    // The caller's list may already hold errors from elsewhere, so success is judged by whether
    // the count grew, not by whether the list is empty.
    const std::size_t errorsBefore = errors.Count();
    auto report = [&](const std::string& field, const std::string& message) {
        errors.Add(file, field, message);
    };

    // Emptied so that a repeated call does not take its own earlier entries for duplicates.
    parameterIndices.clear();
    // Unnamed parameters stay out of the index. With "Speed" at 0 and again at 1, emplace refuses
    // the second, the name keeps index 0 and the error points at parameters[1].name.
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const std::string field = "parameters[" + std::to_string(index) + "].name";
        const std::string& name = parameters[index].name;
        if (name.empty()) {
            report(field, "a parameter needs a name");
        } else if (!parameterIndices.emplace(name, static_cast<int>(index)).second) {
            report(field, "a second parameter named " + Quoted(name));
        }
    }
    if (layers.empty()) {
        report("layers", "a controller needs at least one layer");
    }

    // Channel and event numbers start afresh on each call; otherwise a second Prepare would keep
    // channels no track uses any more and number the events on from the old total.
    channels.clear();
    eventCount = 0;
    // Channels are numbered in the order they are first met, across all layers. If "Arm"
    // LocalRotation comes first it gets 0, "Arm" LocalPosition then gets 1, and "Arm"
    // LocalRotation in a later layer gets 0 again, which is what lets layers meet on the same
    // channel.
    auto channelOf = [&](const PoseTrack& track) {
        const auto found = std::find_if(channels.begin(), channels.end(), [&](const PoseChannel& channel) {
            return channel.object == track.object && channel.property == track.property;
        });
        if (found != channels.end()) {
            return static_cast<int>(found - channels.begin());
        }
        channels.push_back({track.object, track.property});
        return static_cast<int>(channels.size()) - 1;
    };

    for (std::size_t layerIndex = 0; layerIndex < layers.size(); ++layerIndex) {
        AnimatorLayer& layer = layers[layerIndex];
        const std::string layerField = "layers[" + std::to_string(layerIndex) + "]";
        // Written as a negated range so that NaN, which fails every comparison, is reported too.
        if (!(layer.weight >= 0 && layer.weight <= 1)) {
            report(layerField + ".weight", "a layer weight is from 0 to 1");
        }
        if (layer.states.empty()) {
            report(layerField + ".states", "a layer needs at least one state");
            // Without states there is nothing a default state or a destination could resolve to,
            // so the rest of the layer's checks are skipped.
            continue;
        }
        // Made anew for each layer: two layers may both have an "Idle", one layer may not.
        std::set<std::string, std::less<>> stateNames;
        for (std::size_t stateIndex = 0; stateIndex < layer.states.size(); ++stateIndex) {
            const std::string& name = layer.states[stateIndex].name;
            const std::string field = layerField + ".states[" + std::to_string(stateIndex) + "].name";
            if (name.empty()) {
                report(field, "a state needs a name");
            } else if (!stateNames.insert(name).second) {
                report(field, "a second state named " + Quoted(name) + " in this layer");
            }
        }
        layer.defaultStateIndex =
            layer.defaultState.empty() ? 0 : FindState(static_cast<int>(layerIndex), layer.defaultState);
        if (layer.defaultStateIndex < 0) {
            report(layerField + ".defaultState",
                   "no state named " + Quoted(layer.defaultState) + " in this layer");
            // Keeps the index inside the state list even though the controller is already marked
            // as wrong.
            layer.defaultStateIndex = 0;
        }

        // Shared by the any-state list and each state's own list. Destinations are looked up in
        // the current layer only, so a transition cannot lead into another layer; an unknown one
        // keeps -1.
        auto prepareTransitions = [&](std::vector<AnimatorTransition>& transitions,
                                      const std::string& field) {
            for (std::size_t index = 0; index < transitions.size(); ++index) {
                AnimatorTransition& transition = transitions[index];
                const std::string transitionField = field + "[" + std::to_string(index) + "]";
                transition.destinationIndex = FindState(static_cast<int>(layerIndex), transition.destination);
                if (transition.destinationIndex < 0) {
                    report(transitionField + ".destination",
                           "no state named " + Quoted(transition.destination) + " in this layer");
                }
                // An empty condition list holds trivially, so without an exit time nothing would
                // hold the transition back.
                if (transition.conditions.empty() && !transition.hasExitTime) {
                    report(transitionField, "a transition needs a condition or an exit time");
                }
                // Zero is allowed; NaN is not.
                if (!(transition.duration >= 0)) {
                    report(transitionField + ".duration", "a duration cannot be negative");
                }
                for (std::size_t conditionIndex = 0; conditionIndex < transition.conditions.size();
                     ++conditionIndex) {
                    AnimatorCondition& condition = transition.conditions[conditionIndex];
                    const std::string conditionField =
                        transitionField + ".conditions[" + std::to_string(conditionIndex) + "]";
                    condition.parameterIndex = FindParameter(condition.parameter);
                    if (condition.parameterIndex < 0) {
                        report(conditionField + ".parameter",
                               "no parameter named " + Quoted(condition.parameter));
                        // The type check below would index the parameters with -1.
                        continue;
                    }
                    const AnimatorParameterType type =
                        parameters[static_cast<std::size_t>(condition.parameterIndex)].type;
                    if (!ModeFits(type, condition.mode)) {
                        report(conditionField + ".mode",
                               "mode " + Quoted(EnumName(condition.mode)) + " does not apply to the " +
                                   std::string(EnumName(type)) + " parameter " + Quoted(condition.parameter));
                    }
                }
            }
        };
        prepareTransitions(layer.anyStateTransitions, layerField + ".anyStateTransitions");

        for (std::size_t stateIndex = 0; stateIndex < layer.states.size(); ++stateIndex) {
            AnimatorState& state = layer.states[stateIndex];
            const std::string stateField = layerField + ".states[" + std::to_string(stateIndex) + "]";
            if (!(state.length > 0)) {
                report(stateField + ".length", "a state's length must be above 0");
            }
            // Reset first, so that clearing the name and preparing again also drops the old index.
            state.speedParameterIndex = -1;
            if (!state.speedParameter.empty()) {
                state.speedParameterIndex = FindParameter(state.speedParameter);
                if (state.speedParameterIndex < 0) {
                    report(stateField + ".speedParameter",
                           "no parameter named " + Quoted(state.speedParameter));
                } else if (parameters[static_cast<std::size_t>(state.speedParameterIndex)].type !=
                           AnimatorParameterType::Float) {
                    report(stateField + ".speedParameter",
                           "the speed parameter " + Quoted(state.speedParameter) + " must be a Float");
                    // Leaves the state without a speed parameter, as if none were named, so the
                    // index never refers to a parameter of another type.
                    state.speedParameterIndex = -1;
                }
            }
            for (std::size_t trackIndex = 0; trackIndex < state.tracks.size(); ++trackIndex) {
                PoseTrack& track = state.tracks[trackIndex];
                track.channel = channelOf(track);
                // Reports once per earlier match: three tracks on one channel give three errors,
                // one for the second track and two for the third.
                for (std::size_t earlier = 0; earlier < trackIndex; ++earlier) {
                    if (state.tracks[earlier].channel == track.channel) {
                        report(stateField + ".tracks[" + std::to_string(trackIndex) + "]",
                               "a second track of " + Quoted(track.object) + " " +
                                   std::string(EnumName(track.property)) + " in this state");
                    }
                }
            }
            // Fired in time order within a pass, whatever order they were listed in.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& left, const AnimationEvent& right) {
                                 // A strict comparison in a stable sort: events at the same time
                                 // keep the order they were listed in.
                                 return left.time < right.time;
                             });
            for (std::size_t eventIndex = 0; eventIndex < state.events.size(); ++eventIndex) {
                AnimationEvent& event = state.events[eventIndex];
                const std::string eventField = stateField + ".events[" + std::to_string(eventIndex) + "]";
                // Numbered after the sort and across the whole controller: if the first state has
                // three events they get 0 to 2, and the next state's earliest event gets 3.
                event.index = eventCount++;
                if (!(event.time >= 0 && event.time <= 1)) {
                    report(eventField + ".time", "an event's time is a normalised time from 0 to 1");
                }
                if (event.operation.empty()) {
                    report(eventField + ".operation", "an event needs the name of the operation it calls");
                }
            }
            prepareTransitions(state.transitions, stateField + ".transitions");
        }
    }

    // Every track has its channel now; each state and layer learns which channels it drives.
    for (AnimatorLayer& layer : layers) {
        // A set, so a channel used by several states counts once and the copy into the layer comes
        // out ascending.
        std::set<int> layerChannels;
        for (AnimatorState& state : layer.states) {
            // Needs the final channel count. With three channels and tracks on channels 2 and 0,
            // the table becomes 1, -1, 0.
            state.trackOfChannel.assign(channels.size(), -1);
            for (std::size_t trackIndex = 0; trackIndex < state.tracks.size(); ++trackIndex) {
                state.trackOfChannel[static_cast<std::size_t>(state.tracks[trackIndex].channel)] =
                    static_cast<int>(trackIndex);
                layerChannels.insert(state.tracks[trackIndex].channel);
            }
        }
        layer.channels.assign(layerChannels.begin(), layerChannels.end());
    }

    // A failed call also withdraws an earlier success, though some indices may have been filled
    // in.
    prepared = errors.Count() == errorsBefore;
    return prepared;
}

} // namespace floorbound
