#pragma once

#include "engine/core/Ref.h"
#include "engine/input/InputScript.h"

#include <optional>

namespace floorbound {

class Component;
class Input;
class Scene;
class Window;

// Where each frame's input comes from: the window's events (a person), then the input script, then the
// bot, so that what the bot does lands on what the others left. Each part is there only when the run
// has it; the window's and the script's application notifications are raised on the scene.
class InputSource {
public:
    // `window` is null headless and must outlive this object.
    InputSource(Window* window, std::optional<InputScript> script);

    // The bot of the scene about to run (an `InputDriver`), or an empty ref for none; it plays only while
    // it exists.
    void SetBot(Ref<Component> sceneBot) { bot = sceneBot; }

    // Fills `input`, already begun for the frame, for `scene`; the script's steps due by `runTime` (real
    // seconds of the run) apply. False when the window or the script quit, before anything later plays.
    bool Gather(Scene& scene, Input& input, double runTime);

private:
    bool TakeWindowEvents(Scene& scene, Input& input);
    bool PlayScript(Scene& scene, Input& input, double runTime);

    Window* window;
    std::optional<InputScript> script;
    Ref<Component> bot;
};

} // namespace floorbound
