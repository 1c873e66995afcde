/*
 * Opens a window on the first call and returns the same pointer from then on, even a null one, so
 * a failure is not retried.
 */
#include "BenchWindow.h"

#include "engine/app/Window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace floorbound {

Window* BenchWindow() {
    static std::unique_ptr<Window> window = [] {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        std::unique_ptr<Window> opened =
            Window::Open("bench", Window::defaultWidth, Window::defaultHeight, error);
        if (!opened) {
            std::fprintf(stderr, "no window for the drawing benchmarks: %s\n", error.c_str());
        }
        return opened;
    }();
    return window.get();
}

} // namespace floorbound
