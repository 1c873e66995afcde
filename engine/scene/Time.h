#pragma once

#include <cstdint>

namespace floorbound {

// The clock of one scene. Times are seconds since the scene started; deltas are seconds of the current
// frame (or of the fixed step, while fixed steps run). Written only by the scene's main loop.
class Time {
public:
    static constexpr float defaultFixedDeltaTime = 0.02f;
    // A frame longer than this is cut, so a stall does not run hundreds of fixed steps at once.
    static constexpr float defaultMaximumDeltaTime = 1.0f / 3.0f;

    // Scaled frame time; inside a fixed step it is the fixed step.
    float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
    // Frame time that ignores the time scale.
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    float FixedDeltaTime() const { return fixedDeltaTime; }
    // Scaled time since the start (stands still at time scale 0).
    double TimeSinceStart() const { return inFixedStep ? fixedTime : time; }
    // Real time since the start; advances at time scale 0.
    double UnscaledTime() const { return unscaledTime; }
    double FixedTime() const { return fixedTime; }
    float TimeScale() const { return timeScale; }
    // Frames begun since the start; the first frame is frame 1.
    std::int64_t FrameCount() const { return frameCount; }
    std::int64_t FixedStepCount() const { return fixedStepCount; }
    bool InFixedStep() const { return inFixedStep; }

    // 0 freezes scaled time (and the fixed steps); negative values are treated as 0.
    void SetTimeScale(float scale) { timeScale = scale > 0 ? scale : 0; }
    void SetFixedDeltaTime(float seconds) { fixedDeltaTime = seconds > 0 ? seconds : defaultFixedDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime = seconds; }

private:
    friend class Scene;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = defaultFixedDeltaTime;
    float maximumDeltaTime = defaultMaximumDeltaTime;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

} // namespace floorbound
