#pragma once

#include <chrono>

namespace floorbound {

struct ApplicationOptions;

// How long each frame steps and how long a window waits before the next one. Headless, and on the
// fixed frame time (see `ApplicationOptions::StepsFixedFrameTime`), every frame steps the same 1/60 s;
// otherwise a frame steps the real time since the previous one. A window keeps to the target frame
// rate unless the run is counted in frames, which goes as fast as it draws.
class FramePacer {
public:
    static constexpr float fixedFrameTime = 1.0f / 60.0f;

    // Starts timing from now; one pacer serves one scene.
    FramePacer(const ApplicationOptions& options, bool windowed);

    // Seconds the frame about to run steps; called once a frame, once its input is in.
    float StartFrame();
    // After the frame was shown: sleeps out what is left of its share of a second at `framesPerSecond`
    // (0 or less: no wait). Only a window waits.
    void WaitForNextFrame(int framesPerSecond) const;

private:
    using Clock = std::chrono::steady_clock;

    bool windowed;
    bool stepsFixedFrameTime;
    bool keepsToFrameRate;
    Clock::time_point frameStart;
};

} // namespace floorbound
