#pragma once

#include "engine/core/Event.h"

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace floorbound {

// The development overlay drawn with Dear ImGui over the game in a window: owns the ImGui context and
// its SDL2 and OpenGL 3 backends. Components draw into it by listening to `onDraw`, which is called
// once a frame after the scene has drawn and before the frame is shown; with no listener nothing of
// ImGui runs, so a closed overlay costs nothing. Only the windowed application creates one; headless
// runs have none.
class DebugOverlay {
public:
    // Needs the window's OpenGL context current; null with `error` set when a backend cannot start.
    static std::unique_ptr<DebugOverlay> Open(SDL_Window* window, void* glContext, std::string& error);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // Called between ImGui's new frame and its render; listeners make ImGui calls only.
    Event<> onDraw;

    // Whether anyone draws: only then are window events handed to ImGui.
    bool IsShown() const { return onDraw.ListenerCount() > 0; }
    // Hands a window event to ImGui; true when ImGui takes it (the pointer or the keyboard is over one
    // of its windows), so that the game does not get it as well.
    bool ProcessEvent(const SDL_Event& event);
    // Draws the listeners' windows on top of the frame; does nothing when none listens.
    void Draw();

private:
    explicit DebugOverlay(SDL_Window* window) : window(window) {}
    SDL_Window* window;
    bool backendsStarted = false;
    // Where the window's last mouse event put the pointer (window points): used when the platform
    // reports no window with the mouse or keyboard focus (offscreen drivers, some touch screens),
    // where ImGui's own backend finds no pointer at all.
    bool pointerKnown = false;
    float pointerX = 0;
    float pointerY = 0;
};

} // namespace floorbound
