#include "engine/app/FramePacer.h"

#include "engine/app/ApplicationOptions.h"

#include <thread>

namespace floorbound {

FramePacer::FramePacer(const ApplicationOptions& options, bool isWindowed)
    : windowed(isWindowed), stepsFixedFrameTime(options.StepsFixedFrameTime()),
      // A scripted or bot run without a frame limit keeps to the frame rate, so it plays at the speed a
      // person would see.
      keepsToFrameRate(isWindowed && !options.frames), frameStart(Clock::now()) {}

float FramePacer::StartFrame() {
    // Headless runs never read the clock: their frames are the same however fast the process runs.
    if (!windowed) {
        return fixedFrameTime;
    }
    const Clock::time_point now = Clock::now();
    const float realFrameTime = std::chrono::duration<float>(now - frameStart).count();
    frameStart = now;
    return stepsFixedFrameTime ? fixedFrameTime : realFrameTime;
}

void FramePacer::WaitForNextFrame(int framesPerSecond) const {
    if (!keepsToFrameRate || framesPerSecond <= 0) {
        return;
    }
    const auto frameBudget = std::chrono::duration<double>(1.0 / framesPerSecond);
    const auto elapsed = Clock::now() - frameStart;
    if (elapsed < frameBudget) {
        std::this_thread::sleep_for(frameBudget - elapsed);
    }
}

} // namespace floorbound
