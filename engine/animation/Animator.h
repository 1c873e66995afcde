#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentReferences.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace floorbound {

class SceneObject;

// Plays an animation controller on its object: parameters set by game code choose states through the
// controller's transitions; each state poses the objects below this one over its normalised time and
// calls its animation events. Run by the scene's AnimationSystem on scaled time (standing still at time
// scale 0) unless `ignoreTimeScale`; a disabled animator stands still.
//
// Content: {"type": "Animator", "controller": "animation/enemy"} with settings/animation/enemy.json an
// "AnimatorController". Every object the controller animates must exist below the animator's object.
class Animator : public Component {
public:
    SettingsRef<AnimatorController> controller;
    bool ignoreTimeScale = false;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("controller", controller);
        visit("ignoreTimeScale", ignoreTimeScale);
        if constexpr (std::is_same_v<Visitor, JsonFieldReader>) {
            CheckPosedObjectsOnceBuilt(visit.Context());
        }
    }

    // Plays `newController` (prepared) from its default states, parameters at their defaults; the rest
    // pose of every animated object is taken now.
    void SetController(AnimatorController& newController);

    // Parameters by name. Setting or reading a parameter the controller does not have, or one of another
    // type, is an authoring error: logged once per name, then ignored (reads give 0 / false).
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(layers.size()); }
    // 0..1 (clamped); the first layer always counts fully whatever its weight.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    // The state a layer is in (while blending, the one it is leaving). Empty for a layer that does not exist.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Switches the layer to the state at once, at `normalizedTime`, cutting any transition short.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);

    // --- run by the AnimationSystem ----------------------------------------------------------------
    // Takes transitions and advances the states by `seconds`; appends the indices of the events passed.
    void Advance(float seconds, std::vector<int>& passedEvents);
    // Writes the blended pose to the animated objects.
    void ApplyPose();
    // Calls the operation of an event (found on this object or a parent, then remembered).
    void FireEvent(int eventIndex);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct StateClock {
        int state = -1;
        double normalizedTime = 0;
        // Until the first advance, an event at the very start still counts as passed.
        bool fresh = true;
    };
    struct LayerRuntime {
        StateClock current;
        StateClock next;
        bool inTransition = false;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 1;
    };
    struct PoseBinding {
        Ref<SceneObject> object;
        glm::vec3 restPosition{0};
        glm::quat restRotation{1, 0, 0, 0};
        glm::vec3 restScale{1};
    };
    struct BoundEvent {
        BoundOperation operation;
        bool missingReported = false;
    };

    void Bind();
    void CheckPosedObjectsOnceBuilt(ContentContext& context);
    // The value slot of a parameter of that type, or null (the error logged once).
    float* Parameter(std::string_view name, AnimatorParameterType type);
    const float* Parameter(std::string_view name, AnimatorParameterType type) const;
    void ReportOnce(std::string_view name, const std::string& message) const;
    const AnimatorState& StateOf(int layer, const StateClock& clock) const;
    bool TransitionHolds(const AnimatorTransition& transition, const StateClock& clock) const;
    void TakeTransition(int layer, const AnimatorTransition& transition);
    void AdvanceClock(int layer, StateClock& clock, float seconds, std::vector<int>& passedEvents) const;
    glm::vec3 SampleChannel(int layer, const StateClock& clock, int channel) const;
    float SpeedOf(const AnimatorState& state) const;

    const AnimatorController* playing = nullptr;
    std::vector<float> parameterValues;
    std::vector<LayerRuntime> layers;
    std::vector<PoseBinding> bindings;
    std::vector<BoundEvent> events;
    std::vector<glm::vec3> channelOffsets;
    mutable std::set<std::string, std::less<>> reportedNames;
};

} // namespace floorbound
