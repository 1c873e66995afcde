/*
 * Plays a controller's state machine and turns it into transforms and event calls. Bind resolves
 * the controller into arrays parallel to its parameters, layers, channels and events, so the
 * per-frame work goes by index rather than by name; until it succeeds, playing is null and nothing
 * is advanced or posed. Each frame Advance picks transitions from the parameter values and moves
 * the state clocks, ApplyPose samples those clocks into offsets from the rest pose, and FireEvent
 * later receives the indices that Advance collected. Advance has to run before ApplyPose for the
 * pose to show the current frame.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/EngineLog.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace floorbound {

namespace {

// Where in its pass a state's pose is: looping states wrap, the others hold their last pose.
float PoseTime(const AnimatorState& state, double normalizedTime) {
    // At a normalised time of 2.25 a looping state is a quarter into its third pass and gives
    // 0.25, while any other state gives 1. A looping state at exactly 1 gives 0, the start of the
    // next pass.
    if (!state.loop) {
        return static_cast<float>(std::min(normalizedTime, 1.0));
    }
    return static_cast<float>(normalizedTime - std::floor(normalizedTime));
}

} // namespace

void Animator::Awake() {
    // If SetController has already bound a controller, binding again here would throw away the
    // parameters and states set since then.
    if (!playing && controller) {
        Bind();
    }
}

// Enabling only joins the system's list and leaves the clocks and parameters alone, so an animator
// that was disabled resumes where it stood.
void Animator::OnEnable() {
    if (AnimationSystem* system = GetScene().GetSystem<AnimationSystem>()) {
        system->Register(*this);
    } else {
        EngineLog::Write(LogLevel::error,
                         "animator of " + Object().Path() + ": the scene has no animation system");
    }
}

void Animator::OnDisable() {
    if (AnimationSystem* system = GetScene().GetSystem<AnimationSystem>()) {
        system->Unregister(*this);
    }
}

void Animator::SetController(AnimatorController& newController) {
    controller = SettingsRef<AnimatorController>(&newController);
    Bind();
}

void Animator::Bind() {
    // Everything is dropped before the checks, so a bind that fails leaves an inert animator
    // without layers. The old parameter values may remain, but they cannot be reached by name
    // while playing is null.
    playing = nullptr;
    layers.clear();
    bindings.clear();
    events.clear();
    if (!controller) {
        return;
    }
    if (!controller->IsPrepared()) {
        EngineLog::Write(LogLevel::error, "animator of " + Object().Path() +
                                              ": its controller was not prepared (or did not prepare)");
        return;
    }
    // From here on the class reads playing, not controller; assigning the public controller field
    // later changes nothing until the next bind.
    playing = controller.Get();
    parameterValues.clear();
    // Every type is kept as a float in the controller's parameter order, so an index resolved by
    // the controller addresses its value directly.
    for (const AnimatorParameter& parameter : playing->parameters) {
        switch (parameter.type) {
        case AnimatorParameterType::Bool:
            parameterValues.push_back(parameter.defaultBool ? 1.0f : 0.0f);
            break;
        case AnimatorParameterType::Trigger:
            parameterValues.push_back(0);
            break;
        case AnimatorParameterType::Float:
            parameterValues.push_back(parameter.defaultFloat);
            break;
        case AnimatorParameterType::Int:
            parameterValues.push_back(static_cast<float>(parameter.defaultInt));
            break;
        }
    }
    for (const AnimatorLayer& layer : playing->layers) {
        LayerRuntime runtime;
        runtime.current.state = layer.defaultStateIndex;
        runtime.weight = layer.weight;
        layers.push_back(runtime);
    }
    for (const PoseChannel& channel : playing->Channels()) {
        PoseBinding binding;
        // A channel with an empty object name animates the animator's own object.
        Transform* found = channel.object.empty() ? &GetTransform() : GetTransform().Find(channel.object);
        if (found) {
            binding.object = Ref<SceneObject>(&found->Object());
            // The tracks hold offsets from these values, so wherever the object stands at this
            // moment becomes the origin of its animation.
            binding.restPosition = found->LocalPosition();
            binding.restRotation = found->LocalRotation();
            binding.restScale = found->LocalScale();
        } else {
            ReportOnce(channel.object, "animator of " + Object().Path() + ": no object \"" + channel.object +
                                           "\" below it to animate");
        }
        // The binding is added even when the object was not found, because bindings must keep the
        // same indices as Channels(). ApplyPose skips the empty ones.
        bindings.push_back(binding);
    }
    channelOffsets.assign(bindings.size(), glm::vec3(0));
    // The slots start without an operation; FireEvent looks each one up the first time its event
    // is called.
    events.resize(static_cast<std::size_t>(playing->EventCount()));
}

void Animator::CheckPosedObjectsOnceBuilt(ContentContext& context) {
    if (!context.deferred) {
        return;
    }
    // Run once the whole object hierarchy exists, so the check sees every object below this one.
    context.deferred->push_back([this, &context](const ReferenceResolver&) {
        if (!controller) {
            return;
        }
        for (const PoseChannel& channel : controller->Channels()) {
            if (!channel.object.empty() && !GetTransform().Find(channel.object)) {
                context.errors.Add(context.file, "controller",
                                   "the animator of \"" + Object().Path() + "\" has no object \"" +
                                       channel.object + "\" below it, which its controller animates");
            }
        }
    });
}

void Animator::ReportOnce(std::string_view name, const std::string& message) const {
    // Insertion succeeds only for a new name, which limits the log to one line per name even when
    // a call repeats every frame. Parameters, states and objects share the set, and rebinding does
    // not empty it.
    if (reportedNames.emplace(name).second) {
        EngineLog::Write(LogLevel::warning, message);
    }
}

const float* Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    // An unbound animator has no parameters, so it ends up in the same report as an unknown name.
    const int index = playing ? playing->FindParameter(name) : -1;
    if (index < 0) {
        ReportOnce(name, "animator of " + Object().Path() + ": no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (playing->parameters[static_cast<std::size_t>(index)].type != type) {
        ReportOnce(name, "animator of " + Object().Path() + ": parameter \"" + std::string(name) +
                             "\" is not a " + std::string(EnumName(type)));
        return nullptr;
    }
    // The pointer leads into parameterValues and is good only until the next bind refills that
    // vector; callers use it at once.
    return &parameterValues[static_cast<std::size_t>(index)];
}

float* Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    // Casting const away is allowed here because this overload is only called on an animator that
    // is not const.
    return const_cast<float*>(std::as_const(*this).Parameter(name, type));
}

bool Animator::HasParameter(std::string_view name) const {
    return playing && playing->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (float* slot = Parameter(name, AnimatorParameterType::Bool)) {
        *slot = value ? 1.0f : 0.0f;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const float* slot = Parameter(name, AnimatorParameterType::Bool);
    return slot && *slot != 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (float* slot = Parameter(name, AnimatorParameterType::Trigger)) {
        *slot = 1;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (float* slot = Parameter(name, AnimatorParameterType::Trigger)) {
        *slot = 0;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (float* slot = Parameter(name, AnimatorParameterType::Float)) {
        *slot = value;
    }
}
float Animator::GetFloat(std::string_view name) const {
    const float* slot = Parameter(name, AnimatorParameterType::Float);
    return slot ? *slot : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16777216; beyond that, neighbouring integers can
    // be stored as the same value.
    if (float* slot = Parameter(name, AnimatorParameterType::Int)) {
        *slot = static_cast<float>(value);
    }
}
int Animator::GetInteger(std::string_view name) const {
    const float* slot = Parameter(name, AnimatorParameterType::Int);
    return slot ? static_cast<int>(*slot) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // LayerCount is 0 while nothing is bound, so this range check covers the unbound animator as
    // well.
    if (layer >= 0 && layer < LayerCount()) {
        layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

// Needs a bound controller and a clock whose state is a valid index in that layer; neither is
// checked here.
const AnimatorState& Animator::StateOf(int layer, const StateClock& clock) const {
    return playing->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(clock.state)];
}

float Animator::SpeedOf(const AnimatorState& state) const {
    // The parameter scales the state's own speed: 1.5 with a parameter of 2 gives 3, and with a
    // parameter of -1 it gives 0, which holds the state still.
    const float multiplier = state.speedParameterIndex >= 0
                                 ? parameterValues[static_cast<std::size_t>(state.speedParameterIndex)]
                                 : 1.0f;
    // Time never runs backwards, so every event is passed once a pass.
    return std::max(state.speed * multiplier, 0.0f);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return {};
    }
    const StateClock& clock = layers[static_cast<std::size_t>(layer)].current;
    const AnimatorState& state = StateOf(layer, clock);
    // The time is reported unwrapped, so 2.25 means two full passes and a quarter of the third.
    // The speed already includes the parameter's multiplier.
    return {state.name, static_cast<float>(clock.normalizedTime), state.length, SpeedOf(state), state.loop};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers[static_cast<std::size_t>(layer)].inTransition;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    const int state = playing ? playing->FindState(layer, stateName) : -1;
    if (state < 0) {
        ReportOnce(stateName, "animator of " + Object().Path() + ": no state \"" + std::string(stateName) +
                                  "\" in layer " + std::to_string(layer));
        return;
    }
    LayerRuntime& runtime = layers[static_cast<std::size_t>(layer)];
    // The clock is fresh, so an event placed exactly at the starting time is still called on the
    // next advance. Parameters keep their values, so a transition that already holds can leave
    // this state on that same advance.
    runtime.current = StateClock{state, normalizedTime, true};
    runtime.inTransition = false;
}

bool Animator::TransitionHolds(const AnimatorTransition& transition, const StateClock& clock) const {
    // The clock is not wrapped, so in a looping state an exit time of 1.5 is reached halfway
    // through the second pass and stays reached on every later one.
    if (transition.hasExitTime && clock.normalizedTime < transition.exitTime) {
        return false;
    }
    // All conditions must hold. A transition without conditions holds as soon as its exit time is
    // reached, or immediately if it has none.
    for (const AnimatorCondition& condition : transition.conditions) {
        const float value = parameterValues[static_cast<std::size_t>(condition.parameterIndex)];
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value != 0;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = value == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::TakeTransition(int layer, const AnimatorTransition& transition) {
    // Taking the transition uses up the triggers it tests. Parameters are shared by all layers and
    // layers are advanced in order, so a trigger used by layer 0 is no longer set when layer 1
    // looks for its own transitions in the same frame.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (playing->parameters[static_cast<std::size_t>(condition.parameterIndex)].type ==
            AnimatorParameterType::Trigger) {
            parameterValues[static_cast<std::size_t>(condition.parameterIndex)] = 0;
        }
    }
    LayerRuntime& runtime = layers[static_cast<std::size_t>(layer)];
    const StateClock entered{transition.destinationIndex, 0, true};
    // An instant change never becomes a blend, which also keeps a zero duration out of the
    // division in ApplyPose.
    if (transition.duration <= 0) {
        runtime.current = entered;
        runtime.inTransition = false;
        return;
    }
    runtime.next = entered;
    runtime.inTransition = true;
    runtime.transitionElapsed = 0;
    runtime.transitionDuration = transition.duration;
}

void Animator::AdvanceClock(int layer, StateClock& clock, float seconds,
                            std::vector<int>& passedEvents) const {
    const AnimatorState& state = StateOf(layer, clock);
    const double before = clock.normalizedTime;
    // Normalised time counts passes: 0.5 seconds at speed 2 in a state of length 4 adds 0.25. It
    // keeps growing while a state loops, and double precision keeps the small steps from being
    // lost in a large total.
    const double after = before + static_cast<double>(seconds) * SpeedOf(state) / state.length;
    clock.normalizedTime = after;
    if (!state.events.empty()) {
        // Each pass is looked at, so an event is passed once per pass even when a frame spans several.
        const double lastPass = state.loop ? std::floor(after) : 0.0;
        // With a looping clock going from 0.9 to 3.1, passes 0 to 3 are examined; an event at 0.5
        // falls at 0.5, 1.5, 2.5 and 3.5, and the two in the middle are reported. A state that
        // does not loop has only pass 0, so its events are not repeated while it holds its last
        // pose.
        for (double pass = state.loop ? std::floor(before) : 0.0; pass <= lastPass; ++pass) {
            for (const AnimationEvent& event : state.events) {
                const double at = pass + event.time;
                // The span leaves out its start and includes its end, so an event exactly on the
                // border between two frames belongs to the first alone. A fresh clock has no
                // earlier frame, so its start is included.
                if ((at > before || (clock.fresh && at >= before)) && at <= after) {
                    passedEvents.push_back(event.index);
                }
            }
        }
    }
    clock.fresh = false;
}

void Animator::Advance(float seconds, std::vector<int>& passedEvents) {
    // Written as a negation so that NaN is refused along with zero and negative time. Transitions
    // are not looked for either, so a trigger set while time stands still waits for the next real
    // step.
    if (!playing || !(seconds > 0)) {
        return;
    }
    for (int layer = 0; layer < LayerCount(); ++layer) {
        LayerRuntime& runtime = layers[static_cast<std::size_t>(layer)];
        const AnimatorLayer& description = playing->layers[static_cast<std::size_t>(layer)];
        // Transitions are not interrupted: a blend runs to its end before the next one is looked for.
        if (!runtime.inTransition) {
            const AnimatorTransition* taken = nullptr;
            // Transitions from any state come before those of the current state, and within each
            // list the first that holds wins. At most one is taken per layer and frame.
            for (const AnimatorTransition& transition : description.anyStateTransitions) {
                const bool toItself = transition.destinationIndex == runtime.current.state;
                // Without this test, a condition that stays true would enter the same state again
                // and again, restarting it each time.
                if ((!toItself || transition.canTransitionToSelf) &&
                    TransitionHolds(transition, runtime.current)) {
                    taken = &transition;
                    break;
                }
            }
            if (!taken) {
                for (const AnimatorTransition& transition : StateOf(layer, runtime.current).transitions) {
                    if (TransitionHolds(transition, runtime.current)) {
                        taken = &transition;
                        break;
                    }
                }
            }
            if (taken) {
                TakeTransition(layer, *taken);
            }
        }
        // After an instant transition, current is already the new state, so the destination
        // receives this frame's whole time step.
        AdvanceClock(layer, runtime.current, seconds, passedEvents);
        if (runtime.inTransition) {
            // Both states run during a blend, so the events of the one being left are still
            // collected alongside those of the one being entered.
            AdvanceClock(layer, runtime.next, seconds, passedEvents);
            runtime.transitionElapsed += seconds;
            if (runtime.transitionElapsed >= runtime.transitionDuration) {
                // The next clock is taken over as it stands, with the time it gained while
                // blending, so the motion continues without a jump.
                runtime.current = runtime.next;
                runtime.inTransition = false;
            }
        }
    }
}

glm::vec3 Animator::SampleChannel(int layer, const StateClock& clock, int channel) const {
    const AnimatorState& state = StateOf(layer, clock);
    const int track = state.trackOfChannel[static_cast<std::size_t>(channel)];
    // A state without a track for this channel gives a zero offset, so blending into it brings the
    // object back to its rest pose.
    if (track < 0) {
        return glm::vec3(0);
    }
    const PoseTrack& pose = state.tracks[static_cast<std::size_t>(track)];
    const float time = PoseTime(state, clock.normalizedTime);
    return {pose.x.Evaluate(time), pose.y.Evaluate(time), pose.z.Evaluate(time)};
}

void Animator::ApplyPose() {
    if (!playing) {
        return;
    }
    std::fill(channelOffsets.begin(), channelOffsets.end(), glm::vec3(0));
    for (int layer = 0; layer < LayerCount(); ++layer) {
        const LayerRuntime& runtime = layers[static_cast<std::size_t>(layer)];
        const float weight = layer == 0 ? 1.0f : runtime.weight;
        if (weight <= 0) {
            continue;
        }
        // A blend 0.1 seconds into a duration of 0.4 gives 0.25: a quarter of the next state and
        // three quarters of the current one.
        const float blend =
            runtime.inTransition ? runtime.transitionElapsed / runtime.transitionDuration : 0.0f;
        for (int channel : playing->layers[static_cast<std::size_t>(layer)].channels) {
            glm::vec3 value = SampleChannel(layer, runtime.current, channel);
            if (runtime.inTransition) {
                value = glm::mix(value, SampleChannel(layer, runtime.next, channel), blend);
            }
            glm::vec3& offset = channelOffsets[static_cast<std::size_t>(channel)];
            // Each layer pulls the result of those before it towards its own value: 2 from layer 0
            // and 6 from layer 1 at weight 0.25 give 3. Channels a layer does not list keep what
            // the earlier layers gave them.
            offset = glm::mix(offset, value, weight);
        }
    }
    const std::vector<PoseChannel>& channels = playing->Channels();
    for (std::size_t channel = 0; channel < bindings.size(); ++channel) {
        SceneObject* object = bindings[channel].object.Get();
        if (!object) {
            continue;
        }
        const PoseBinding& binding = bindings[channel];
        const glm::vec3& offset = channelOffsets[channel];
        Transform& transform = object->GetTransform();
        switch (channels[channel].property) {
        case PoseProperty::LocalPosition:
            // The value is rebuilt from the rest pose every frame, so offsets never add up over
            // time. Whatever other code wrote to an animated property before this point is
            // replaced.
            transform.SetLocalPosition(binding.restPosition + offset);
            break;
        case PoseProperty::LocalRotation:
            // Rotation offsets are blended as Euler degrees and converted only here; multiplied on
            // the right, they turn the object about its axes in the rest pose.
            transform.SetLocalRotation(binding.restRotation * RotationFromEulerDegrees(offset));
            break;
        case PoseProperty::LocalScale:
            // Scale is added, not multiplied: a rest scale of 2 with an offset of 0.5 gives 2.5.
            transform.SetLocalScale(binding.restScale + offset);
            break;
        }
    }
}

void Animator::FireEvent(int eventIndex) {
    // Indices are collected before any event runs, and an event may bind another controller in the
    // meantime; an index beyond the new event list is dropped.
    if (!playing || eventIndex < 0 || eventIndex >= static_cast<int>(events.size())) {
        return;
    }
    BoundEvent& bound = events[static_cast<std::size_t>(eventIndex)];
    if (!bound.operation) {
        const AnimationEvent* event = nullptr;
        // Event indices run across all layers and states of the controller, so the whole
        // controller is searched. This is needed only until the operation has been found.
        for (const AnimatorLayer& layer : playing->layers) {
            for (const AnimatorState& state : layer.states) {
                for (const AnimationEvent& candidate : state.events) {
                    if (candidate.index == eventIndex) {
                        event = &candidate;
                    }
                }
            }
        }
        bound.operation = FindOperation(Object(), event->operation);
        // A failed lookup is not remembered, so a component added later can still answer the
        // event; only the error message is limited to one.
        if (!bound.operation) {
            if (!bound.missingReported) {
                bound.missingReported = true;
                EngineLog::Write(LogLevel::error, "animation event of " + Object().Path() +
                                                      ": no component of it or "
                                                      "its parents has the operation \"" +
                                                      event->operation + "\"");
            }
            return;
        }
    }
    bound.operation();
}

} // namespace floorbound
