/*
 * Gives render tests a real OpenGL context without a display. Open sets up the environment, starts
 * SDL's video, loads the driver, then makes a hidden window and its context; a step that fails
 * prints its reason and yields null. The returned surface owns both window and context, and a test
 * draws and then reads single pixels back.
 */
#include "OffscreenSurface.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace floorbound::testing {

std::unique_ptr<OffscreenSurface> OffscreenSurface::Open(glm::ivec2 size) {
    // Must come before SDL's video starts, since SDL picks its driver then; the 1 overrides a
    // value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "floorbound-render-tests";
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "cannot start SDL's video: %s\n", SDL_GetError());
        return nullptr;
    }
    // Held for the whole process, so closing the last window does not unload the driver either.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverLoaded) {
        std::fprintf(stderr, "cannot load the OpenGL driver: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL applies OpenGL attributes to windows created afterwards, so this has to precede
    // SDL_CreateWindow.
    GraphicsContext::RequestAttributes();
    SDL_Window* window =
        SDL_CreateWindow("render tests", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<GraphicsContext> context = GraphicsContext::Create(window, error);
    if (!context) {
        std::fprintf(stderr, "%s\n", error.c_str());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<OffscreenSurface>(new OffscreenSurface(window, std::move(context)));
}

OffscreenSurface::~OffscreenSurface() {
    // Released by hand because members are destroyed only after this body, when the window would
    // already be gone.
    context.reset();
    SDL_DestroyWindow(window);
    // SDL's video stays up until the process ends: stopping it unloads the driver, whose leftover
    // allocations the leak checker could then no longer attribute.
}

glm::ivec2 OffscreenSurface::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

void OffscreenSurface::Resize(glm::ivec2 size) {
    SDL_SetWindowSize(window, size.x, size.y);
}

glm::vec4 OffscreenSurface::Pixel(glm::ivec2 position) const {
    std::uint8_t rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(position.x, position.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Channels come back in steps of 1/255: a stored 128 reads as about 0.502, so comparisons with
    // 0.5 need a tolerance.
    return glm::vec4(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.0f;
}

} // namespace floorbound::testing
