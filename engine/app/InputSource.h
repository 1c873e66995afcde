#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/Replay.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace floorbound {

class Component;
class Scene;
class Window;

// Where each frame's input comes from: the window's events (a person), then the input script, then the
// bot, so that what the bot does lands on what the others left. Each part is there only when the run
// has it; the window's and the script's application notifications are raised on the scene. A replay
// takes the place of all three: each frame gets the input and notifications recorded for it, and the
// window only still counts for closing it.
class InputSource {
public:
    // `window` is null headless and must outlive this object.
    InputSource(Window* window, std::optional<InputScript> script, std::optional<Replay> replay = {});

    // The bot of the scene about to run (an `InputDriver`), or an empty ref for none; it plays only while
    // it exists.
    void SetBot(Ref<Component> sceneBot) { bot = sceneBot; }

    // Fills `input`, already begun for the frame, for `scene`; the script's steps due by `runTime` (real
    // seconds of the run) apply. False when the window or the script quit, or the replay has no frame
    // left, before anything later plays.
    bool Gather(Scene& scene, Input& input, double runTime);

    // Of the frame just gathered: the application notifications raised on the scene, in order, and
    // with a replay, the frame time recorded for it.
    const std::vector<InputEvent>& Notifications() const { return notifications; }
    std::optional<float> RecordedFrameTime() const { return recordedFrameTime; }
    bool Replaying() const { return replay.has_value(); }

private:
    bool TakeWindowEvents(Scene& scene, Input& input);
    bool PlayScript(Scene& scene, Input& input, double runTime);
    bool PlayReplay(Scene& scene, Input& input);
    void Notify(Scene& scene, InputEvent::Kind kind, bool flag);

    Window* window;
    std::optional<InputScript> script;
    std::optional<Replay> replay;
    std::size_t nextReplayFrame = 0;
    bool replayQuits = false;
    // What the window does to the input during a replay, which the game does not see.
    Input windowInput;
    Ref<Component> bot;
    std::vector<InputEvent> notifications;
    std::optional<float> recordedFrameTime;
};

} // namespace floorbound
