/*
 * Opens an SDL window with its OpenGL context, turns SDL events into calls on Input and holds the
 * debug overlay. Open builds the parts step by step, undoing the earlier steps when one fails, and
 * the destructor takes them down in reverse. In a frame, PollEvents reports what happened since
 * the last poll and Present shows what was drawn.
 */
#include "engine/app/Window.h"

#include "engine/core/EngineLog.h"
#include "engine/overlay/DebugOverlay.h"
#include "engine/render/GraphicsContext.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace floorbound {

namespace {

// With no display to reach, SDL falls back on drivers that show nothing; the game would then run in
// a window no one sees. Those drivers are only meant when asked for by name (SDL_VIDEODRIVER).
bool ShowsNothingUnasked() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // An empty hint counts as not asked. A current driver "dummy" gives true when the hint is
    // unset and false when SDL_VIDEODRIVER names it.
    return (name == "offscreen" || name == "dummy") && (!asked || *asked == '\0');
}

// Why neither kind of desktop display was found, from the variables that name them.
std::string NoDisplayReason() {
    // With DISPLAY set to ":0" and the other variable unset, the reason reads: the X11 display
    // ":0" does not answer and WAYLAND_DISPLAY is not set.
    const auto named = [](const char* variable, const char* kind) {
        const char* value = SDL_getenv(variable);
        if (!value || *value == '\0') {
            return std::string(variable) + " is not set";
        }
        return std::string("the ") + kind + " display \"" + value + "\" does not answer";
    };
    return named("DISPLAY", "X11") + " and " + named("WAYLAND_DISPLAY", "Wayland");
}

} // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    if (ShowsNothingUnasked()) {
        error = "no display to open the window on: " + NoDisplayReason();
        // SDL counts the users of a subsystem, so each successful start needs its own quit on
        // every way out.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL applies OpenGL attributes when it creates the window, so they have to be requested
    // before that call.
    GraphicsContext::RequestAttributes();
    SDL_Window* window = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<GraphicsContext> context = GraphicsContext::Create(window, error);
    if (!context) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Frames are paced by the display where it can; the main loop's own pacing covers the rest.
    SDL_GL_SetSwapInterval(1);
    // A window asked for smaller than the usual minimum keeps its size, so it shows what a headless
    // run of that size lays out.
    SDL_SetWindowMinimumSize(window, std::min(width, 180), std::min(height, 320));
    // From here on the Window owns both the SDL window and the context, and its destructor
    // releases them.
    return std::unique_ptr<Window>(new Window(window, std::move(context)));
}

Window::Window(SDL_Window* window, std::unique_ptr<GraphicsContext> context)
    : window(window), context(std::move(context)) {}

Window::~Window() {
    // Reset by hand because members are otherwise destroyed only after this body, when the SDL
    // window is already gone. The overlay goes first, as it was opened on the context.
    overlay.reset();
    context.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

void Window::SetScreenSleepAllowed(bool allowed) {
    if (allowed) {
        SDL_EnableScreenSaver();
    } else {
        SDL_DisableScreenSaver();
    }
}

DebugOverlay* Window::Overlay() {
    // Opened on the first request. A failure is remembered, so the error is logged once and later
    // calls return null without another try.
    if (!overlay && !overlayFailed) {
        std::string error;
        overlay = DebugOverlay::Open(window, context->NativeHandle(), error);
        if (!overlay) {
            overlayFailed = true;
            EngineLog::Write(LogLevel::error, error);
        }
    }
    return overlay.get();
}

Window::Notifications Window::PollEvents(Input& input) {
    Notifications notifications;
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const glm::ivec2 drawable = DrawableSize();
    // Mouse events come in window points; the game works in drawable pixels, origin bottom-left.
    const auto toPixels = [&](int x, int y) {
        // A 400x800 window with an 800x1600 drawable scales by 2: a click at (100, 200) from the
        // top left becomes (200, 1600 - 400) = (200, 1200) from the bottom left. The divisor is at
        // least 1, so a window size of zero does not divide by zero.
        const float scaleX = static_cast<float>(drawable.x) / static_cast<float>(std::max(windowWidth, 1));
        const float scaleY = static_cast<float>(drawable.y) / static_cast<float>(std::max(windowHeight, 1));
        return glm::vec2(static_cast<float>(x) * scaleX,
                         static_cast<float>(drawable.y) - static_cast<float>(y) * scaleY);
    };

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // An event the overlay takes for itself stops here, so the game does not react to it as
        // well.
        if (overlay && overlay->ProcessEvent(event)) {
            continue;
        }
        switch (event.type) {
        case SDL_QUIT:
            notifications.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                notifications.background.push_back(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                notifications.background.push_back(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                notifications.focus.push_back(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                notifications.focus.push_back(false);
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.PressPointer(toPixels(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                input.PressSecondary();
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                // Moved first, so that the release happens where the button came up, even if no
                // motion event led there.
                input.MovePointer(toPixels(event.button.x, event.button.y));
                input.ReleasePointer();
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                input.ReleaseSecondary();
            }
            break;
        case SDL_MOUSEMOTION:
            input.MovePointer(toPixels(event.motion.x, event.motion.y));
            break;
        case SDL_KEYDOWN:
            // A held key sends further key-down events marked as repeats; only the first one is a
            // press.
            if (!event.key.repeat) {
                input.PressKey(SDL_GetKeyName(event.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            input.ReleaseKey(SDL_GetKeyName(event.key.keysym.sym));
            break;
        // Typed text comes as its own event with the keyboard layout and modifiers already
        // applied, apart from the key names passed above.
        case SDL_TEXTINPUT:
            input.TypeText(event.text.text);
            break;
        default:
            break;
        }
    }

    // Applied after the queue is drained, once a call, so the stick acts on top of the frame's
    // events.
    controllerStick.Apply(input);
    return notifications;
}

void Window::Present() {
    // With the swap interval set in Open this may wait for the display. Anything that reads the
    // drawn frame, as the screenshot does, has to come before it.
    SDL_GL_SwapWindow(window);
}

} // namespace floorbound
