#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/ShaderProgram.h"

#include <vector>

namespace floorbound {

// Draws blended effect triangles (shadows, trails, billboards) with their outlines cut out.
class EffectPass {
public:
    EffectPass();
    ~EffectPass();
    EffectPass(const EffectPass&) = delete;
    EffectPass& operator=(const EffectPass&) = delete;

    // In the order given; blending and depth state are the caller's.
    void Draw(const std::vector<EffectVertex>& vertices, const glm::mat4& viewProjection);

private:
    ShaderProgram program;
    GLint viewProjectionLocation;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
};

} // namespace floorbound
