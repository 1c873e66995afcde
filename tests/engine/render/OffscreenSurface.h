#pragma once

#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderSurface.h"

#include <glm/glm.hpp>

#include <memory>

struct SDL_Window;

namespace floorbound::testing {

// A hidden window on SDL's offscreen driver (no display needed) with the renderer's context current.
class OffscreenSurface : public RenderSurface {
public:
    // Null (with the reason printed) when no context can be made.
    static std::unique_ptr<OffscreenSurface> Open(glm::ivec2 size);
    ~OffscreenSurface() override;

    glm::ivec2 DrawableSize() const override;
    void Resize(glm::ivec2 size);
    // The drawn colour at a pixel (origin bottom-left), 0..1 a channel.
    glm::vec4 Pixel(glm::ivec2 position) const;

private:
    OffscreenSurface(SDL_Window* window, std::unique_ptr<GraphicsContext> context)
        : window(window), context(std::move(context)) {}
    SDL_Window* window;
    std::unique_ptr<GraphicsContext> context;
};

} // namespace floorbound::testing
