#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenSettings.h"

#include <cstdint>
#include <string>

namespace floorbound {

class Component;
class Fadeable;
class SceneObject;
class Transform;

// Where a tween is in its life. Idle: not played yet (or stopped by a kill, for authored tweens).
enum class TweenState { idle, playing, paused, finished };

// One tween as the tween system runs it: its settings, its target and its clock. Owned by the
// TweenSystem; code reaches it through a TweenHandle, content through a TweenAnimation.
//
// Start values are taken when the first pass begins (after the delay), or as soon as it is played if it
// has a `from` value, and kept for the tween's whole life: a restart goes back to them instead of
// starting from wherever the last run left the target. Settings that decide start values (`relative`,
// `from`, `to`) take effect only if changed before that moment.
class Tween {
public:
    // Animates `target`'s transform; for fades, `fadeable` (a component of `target`) is driven instead.
    Tween(TweenSettings settings, SceneObject& target, Fadeable* fadeable, std::uint32_t seed);

    TweenSettings settings;
    // The id that operations by id look for; empty tweens are reached only by handle or target.
    std::string id;
    // The object that operations by object find it on: the target for code tweens, the object of the
    // authoring component for authored ones.
    Ref<SceneObject> object;
    // Authored tweens belong to their component and survive their end and a kill; code tweens are
    // removed by both.
    bool persistent = false;
    // Called once each time the tween reaches its end, whether by playing there or by Complete.
    Event<> onComplete;

    TweenState State() const { return state; }
    bool IsPlaying() const { return state == TweenState::playing; }
    // Whether it has been played and not finished yet, paused or not.
    bool IsInProgress() const { return state == TweenState::playing || state == TweenState::paused; }
    // False once the target (or the faded component) is destroyed: the tween is then dropped unfinished.
    bool TargetAlive() const;
    // Seconds of one pass, and of the delay and every pass together (infinite when it loops forever).
    float Duration() const { return settings.duration; }
    float TotalDuration() const;

    // Advances by `seconds` while playing; true when it reached its end during this step.
    bool Step(float seconds);
    // From the beginning (waiting for the delay again if asked), target back at its start values.
    void Restart(bool includeDelay);
    // Back to the beginning and paused there.
    void Rewind();
    void Pause();
    // Resumes a paused tween; starts an idle one from the beginning. A finished one stays finished.
    void Play();
    // Jumps to the end; true when it was in progress (the caller then raises onComplete). A tween that
    // loops forever has no end and is left running.
    bool Complete();
    // Stops where it is, without reaching the end.
    void Stop() { state = TweenState::idle; }
    // Starts a code tween: it begins on its next step. Settings changed before then decide its start.
    void Begin() { state = TweenState::playing; }

    // Set by a kill of a code tween; the system frees it between frames.
    bool killed = false;

private:
    void CaptureStart();
    void ApplyProgress(float progress);
    float Eased(float progress) const;
    glm::vec3 ReadValue() const;
    glm::quat ReadRotation() const;
    Transform& TargetTransform() const;

    Ref<SceneObject> target;
    Ref<Component> fadeComponent;
    Fadeable* fadeable = nullptr;
    std::uint32_t seed = 0;
    TweenState state = TweenState::idle;
    // Seconds since the (re)start, the delay included.
    double elapsed = 0;
    bool captured = false;
    glm::vec3 startValue{0};
    glm::vec3 endValue{0};
    glm::quat startRotation{1, 0, 0, 0};
    glm::quat endRotation{1, 0, 0, 0};
};

} // namespace floorbound
