#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Easing.h"
#include "engine/tween/TweenTypes.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace floorbound {

class Tracked;
class Tween;
class TweenSystem;

// Names one tween of a tween system; reads as inactive once the tween is gone (a code tween that ended
// or was killed, or whose target was destroyed). Every call on an inactive handle does nothing, so a
// handle may be kept and used freely. Valid only while its scene lives.
//
// The setters return the handle so a code tween reads as one chain:
//     Tweens::Move(transform, target, 0.5f).SetEase(Ease::OutBack).OnComplete(*this, [this] { Land(); });
// Chain them right after starting the tween: it takes its start values on its first step.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(TweenSystem& system, std::uint32_t slot, std::uint32_t generation)
        : system(&system), slot(slot), generation(generation) {}

    // The tween, or null once it is gone.
    Tween* Get() const;
    bool IsActive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsActive(); }

    TweenHandle& SetEase(Ease ease);
    // Eases by a curve over 0..1 instead (0 at the start, 1 at the end).
    TweenHandle& SetEase(const Curve& curve);
    TweenHandle& SetDelay(float seconds);
    // `loops` passes, -1 for ever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The target value becomes an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Runs on real time, also while the time scale is 0.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& SetId(std::string id);
    // Starts from this value (alpha for fades) instead of the current one.
    TweenHandle& SetFrom(const glm::vec3& value);
    TweenHandle& SetFrom(float alpha);
    // Called once when the tween reaches its end; an owner-bound listener is skipped once the owner is gone.
    TweenHandle& OnComplete(std::function<void()> listener);
    TweenHandle& OnComplete(const Tracked& owner, std::function<void()> listener);

    // From the beginning, the target back at its start values; by default it waits for its delay again.
    void Restart(bool includeDelay = true);
    // Back to the beginning, paused.
    void Rewind();
    void Pause();
    void Play();
    // Jumps to the end and raises the completion listeners; false when it was not in progress or loops
    // for ever.
    bool Complete();
    // Stops it where it is; no listener is called. A code tween is gone afterwards.
    void Kill();

    bool IsPlaying() const;
    // Seconds of one pass; and of the delay plus every pass (infinite for endless loops). 0 when inactive.
    float Duration() const;
    float TotalDuration() const;

private:
    TweenSystem* system = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace floorbound
