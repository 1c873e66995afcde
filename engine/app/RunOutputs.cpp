/*
 * Writes the trace, the screenshot and the final dump that the options ask for, and gathers their
 * failures into one flag through Fail. AfterFrame handles the first two as frames go by; AtEnd
 * reports a screenshot that was never reached and writes the dump.
 */
#include "engine/app/RunOutputs.h"

#include "engine/app/ApplicationOptions.h"
#include "engine/app/Window.h"
#include "engine/core/EngineLog.h"
#include "engine/render/Screenshot.h"

#include <string>

namespace floorbound {

RunOutputs::RunOutputs(const ApplicationOptions& options)
    : frames(options.frames), screenshot(options.screenshot), dumpState(options.dumpState) {
    if (!options.traceState.empty()) {
        trace.emplace(options.traceState);
    }
}

void RunOutputs::AfterFrame(Scene& scene, std::int64_t framesRun, const Window* window) {
    if (trace && framesRun % ApplicationOptions::traceInterval == 0) {
        if (ServiceResult written = trace->Write(scene); !written) {
            Fail(written.Error());
            // Dropped after the first failure, so the same error is not logged again at every
            // later interval.
            trace.reset();
        }
    }
    // `frames` is read only when a screenshot was asked for, and must hold a value then.
    if (window && !screenshot.empty() && framesRun == *frames) {
        // Read before the frame is shown: afterwards the back buffer's content is undefined.
        std::string error;
        if (!WriteScreenshot(screenshot, window->DrawableSize(), error)) {
            Fail(error);
        }
        // Set after a failed write too: that failure is already reported, and AtEnd would add a
        // second message.
        screenshotWritten = true;
    }
}

void RunOutputs::AtEnd(Scene& scene, std::int64_t framesRun) {
    if (!screenshot.empty() && !screenshotWritten) {
        Fail("the run ended after frame " + std::to_string(framesRun) + ", before frame " +
             std::to_string(*frames) + ": no screenshot was written");
    }
    if (!dumpState.empty()) {
        if (ServiceResult written = WriteStateDump(scene, dumpState); !written) {
            Fail(written.Error());
        }
    }
}

void RunOutputs::Fail(const std::string& message) {
    EngineLog::Write(LogLevel::error, message);
    failed = true;
}

} // namespace floorbound
