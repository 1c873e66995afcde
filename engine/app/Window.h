#pragma once

#include "engine/input/GameControllerStick.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSurface.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace floorbound {

class DebugOverlay;
class GraphicsContext;

// The game's desktop window (SDL): portrait, resizable, high-DPI aware, with the OpenGL 3.3 core
// context the renderer draws with (current from Open until the window is destroyed). Turns window
// events into input and application notifications. Only the windowed application creates one.
class Window : public RenderSurface {
public:
    static constexpr int defaultWidth = 540;
    static constexpr int defaultHeight = 960;

    // Opens the window; null with `error` set when there is no display (SDL's offscreen and dummy
    // drivers count only when SDL_VIDEODRIVER names them), no OpenGL 3.3 or SDL fails.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    struct Notifications {
        bool quit = false;
        std::vector<bool> background; // true when minimised, false when restored
        std::vector<bool> focus;      // true when focus was gained, false when lost
    };
    // Moves every pending event into `input` (pointer in drawable pixels, origin bottom-left; keys; a
    // game controller's stick) and returns the notifications among them.
    Notifications PollEvents(Input& input);
    // Shows the frame the renderer drew.
    void Present();
    // Size in drawable pixels.
    glm::ivec2 DrawableSize() const override;
    void SetScreenSleepAllowed(bool allowed);
    // The development overlay over this window, opened on first use; null (with the reason logged
    // once) when it cannot start. Events it takes while shown do not reach the game.
    DebugOverlay* Overlay();

private:
    Window(SDL_Window* window, std::unique_ptr<GraphicsContext> context);
    SDL_Window* window;
    std::unique_ptr<GraphicsContext> context;
    GameControllerStick controllerStick;
    std::unique_ptr<DebugOverlay> overlay;
    bool overlayFailed = false;
};

} // namespace floorbound
