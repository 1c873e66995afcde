#pragma once

#include <glm/glm.hpp>

namespace floorbound {

// Where the renderer draws: a window whose OpenGL 3.3 core context is current on this thread for as
// long as the surface exists.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    // Size in drawable pixels (differs from window points on high-DPI screens); 0 while minimised.
    virtual glm::ivec2 DrawableSize() const = 0;
};

} // namespace floorbound
