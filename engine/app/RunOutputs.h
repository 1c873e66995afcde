#pragma once

#include "engine/app/StateDump.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace floorbound {

class Scene;
class Window;
struct ApplicationOptions;

// What a run writes for whoever asked on the command line: the state trace every few frames, the
// screenshot of the last counted frame and the state dump at the end. A failed write is reported at
// once and fails the run; the run goes on.
class RunOutputs {
public:
    // Truncates the trace file when a trace was asked for.
    explicit RunOutputs(const ApplicationOptions& options);

    // After frame `framesRun` of the run (counted from 1, reloads included) and before it is shown,
    // while `window`'s back buffer still holds it; `window` is null headless.
    void AfterFrame(Scene& scene, std::int64_t framesRun, const Window* window);
    // Once the run has ended and the quit notification was raised on `scene`.
    void AtEnd(Scene& scene, std::int64_t framesRun);

    // Whether any write failed, or a screenshot that was asked for was not taken.
    bool Failed() const { return failed; }

private:
    void Fail(const std::string& message);

    std::optional<std::int64_t> frames;
    std::filesystem::path screenshot;
    std::filesystem::path dumpState;
    std::optional<StateTrace> trace;
    bool screenshotWritten = false;
    bool failed = false;
};

} // namespace floorbound
