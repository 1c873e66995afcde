#include "engine/app/InputSource.h"

#include "engine/app/Window.h"
#include "engine/core/EngineLog.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ButtonTap.h"

namespace floorbound {

InputSource::InputSource(Window* runWindow, std::optional<InputScript> inputScript)
    : window(runWindow), script(std::move(inputScript)) {}

bool InputSource::Gather(Scene& scene, Input& input, double runTime) {
    if (window && !TakeWindowEvents(scene, input)) {
        return false;
    }
    if (script && !PlayScript(scene, input, runTime)) {
        return false;
    }
    if (auto* driver = dynamic_cast<InputDriver*>(bot.Get())) {
        driver->DriveInput(input);
    }
    return true;
}

bool InputSource::TakeWindowEvents(Scene& scene, Input& input) {
    const Window::Notifications notifications = window->PollEvents(input);
    for (const bool focused : notifications.focus) {
        scene.onApplicationFocus.Invoke(focused);
    }
    for (const bool background : notifications.background) {
        scene.onApplicationPause.Invoke(background);
    }
    return !notifications.quit;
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
    const InputScript::Notifications notifications = script->Apply(runTime, input, resolveTap);
    // A script's background step stands for the whole switch away: focus goes with it.
    for (const bool background : notifications.background) {
        scene.onApplicationFocus.Invoke(!background);
        scene.onApplicationPause.Invoke(background);
    }
    return !notifications.quit;
}

} // namespace floorbound
