/*
 * Gathers one frame's input, either from a recorded replay or from window, script and bot in that
 * order, and raises focus and pause notifications on the scene. The window, script and replay
 * stages can each end the run by returning false, and the stages after them are then skipped.
 * Whatever is raised passes through Notify, which also lists it for the caller until the next
 * Gather.
 */
#include "engine/app/InputSource.h"

#include "engine/app/Window.h"
#include "engine/core/EngineLog.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ButtonTap.h"

namespace floorbound {

InputSource::InputSource(Window* runWindow, std::optional<InputScript> inputScript,
                         std::optional<Replay> recordedReplay)
    : window(runWindow), script(std::move(inputScript)), replay(std::move(recordedReplay)) {}

bool InputSource::Gather(Scene& scene, Input& input, double runTime) {
    notifications.clear();
    recordedFrameTime.reset();
    if (replay) {
        return PlayReplay(scene, input);
    }
    if (window && !TakeWindowEvents(scene, input)) {
        return false;
    }
    if (script && !PlayScript(scene, input, runTime)) {
        return false;
    }
    // The cast gives null both for a null pointer and for a component that is not an InputDriver;
    // in either case no bot plays.
    if (auto* driver = dynamic_cast<InputDriver*>(bot.Get())) {
        driver->DriveInput(input);
    }
    return true;
}

bool InputSource::TakeWindowEvents(Scene& scene, Input& input) {
    const Window::Notifications windowNotifications = window->PollEvents(input);
    // The window reports the two kinds in separate lists, so all focus changes of a frame are
    // raised before its background changes; order is kept only within a kind.
    for (const bool focused : windowNotifications.focus) {
        Notify(scene, InputEvent::Kind::focus, focused);
    }
    for (const bool background : windowNotifications.background) {
        Notify(scene, InputEvent::Kind::background, background);
    }
    return !windowNotifications.quit;
}

bool InputSource::PlayScript(Scene& scene, Input& input, double runTime) {
    const InputScript::TapResolver resolveTap = [&scene](std::string_view path, std::string& error) {
        const ButtonTap tap = FindButtonTap(scene, path);
        if (!tap.screenPoint) {
            error = tap.error;
        } else if (!tap.coveredBy.empty()) {
            EngineLog::Write(LogLevel::warning, "the tap on \"" + std::string(path) + "\" lands on " +
                                                    tap.coveredBy + ", which covers the button");
        }
        return tap.screenPoint;
    };
    const InputScript::Notifications scriptNotifications = script->Apply(runTime, input, resolveTap);
    // A script's background step stands for the whole switch away: focus goes with it.
    for (const bool background : scriptNotifications.background) {
        // A step into the background raises focus false, then pause true; a step back raises focus
        // true, then pause false.
        Notify(scene, InputEvent::Kind::focus, !background);
        Notify(scene, InputEvent::Kind::background, background);
    }
    return !scriptNotifications.quit;
}

bool InputSource::PlayReplay(Scene& scene, Input& input) {
    if (window) {
        windowInput.BeginFrame();
        if (window->PollEvents(windowInput).quit) {
            return false;
        }
    }
    // A recorded quit came while the next frame's input was gathered: that frame never ran.
    if (replayQuits || nextReplayFrame >= replay->frames.size()) {
        return false;
    }
    const Replay::Frame& frame = replay->frames[nextReplayFrame++];
    for (const InputEvent& event : frame.events) {
        // A quit does not stop the frame it is recorded in: the other events still apply, the
        // frame runs, and the next call returns false. With the quit in frame 3 of 5, frames 4 and
        // 5 are not played.
        if (event.kind == InputEvent::Kind::quit) {
            replayQuits = true;
        } else if (event.kind == InputEvent::Kind::focus || event.kind == InputEvent::Kind::background) {
            Notify(scene, event.kind, event.flag);
        } else {
            input.Apply(event);
        }
    }
    recordedFrameTime = frame.frameTime;
    return true;
}

// The callers pass only focus or background, so whatever is not focus is raised as a pause.
void InputSource::Notify(Scene& scene, InputEvent::Kind kind, bool flag) {
    if (kind == InputEvent::Kind::focus) {
        scene.onApplicationFocus.Invoke(flag);
    } else {
        scene.onApplicationPause.Invoke(flag);
    }
    notifications.push_back(InputEvent::Notification(kind, flag));
}

} // namespace floorbound
