#pragma once

#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace floorbound {

// The game's desktop window (SDL): portrait, resizable, high-DPI aware. Turns window events into input
// and application notifications. Only the windowed application creates one.
class Window {
public:
    static constexpr int defaultWidth = 540;
    static constexpr int defaultHeight = 960;

    // Opens the window; null with `error` set when there is no display or SDL fails.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    struct Notifications {
        bool quit = false;
        std::vector<bool> background; // true when minimised, false when restored
        std::vector<bool> focus;      // true when focus was gained, false when lost
    };
    // Moves every pending event into `input` (pointer in drawable pixels, origin bottom-left; keys; the
    // keyboard's direction keys as the stick) and returns the notifications among them.
    Notifications PollEvents(Input& input);
    // Shows the frame. Until the renderer draws, the window is cleared to the background colour.
    void Present();
    // Size in drawable pixels.
    glm::ivec2 DrawableSize() const;
    void SetScreenSleepAllowed(bool allowed);

private:
    explicit Window(SDL_Window* window) : window(window) {}
    SDL_Window* window;
};

} // namespace floorbound
