#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/ShaderProgram.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace floorbound {

// Draws primitive meshes lit by the frame's light, one instanced draw for each run of draws of the
// same shape. Each shape is built on the graphics card the first time it is drawn.
class MeshPass {
public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    // In the order given; blending and depth state are the caller's.
    void Draw(const std::vector<MeshDraw>& draws, const RenderFrame& frame);

private:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        bool flat = false;
    };
    // Shape and, for rings, the inner radius in thousandths.
    using MeshKey = std::pair<PrimitiveMesh, int>;

    const GpuMesh& Mesh(const MeshDraw& draw);

    ShaderProgram program;
    GLint viewProjectionLocation;
    GLint towardsLightLocation;
    GLint lightColourLocation;
    GLint ambientColourLocation;
    GLint cameraPositionLocation;
    GLint twoSidedLocation;
    GLuint instanceBuffer = 0;
    std::map<MeshKey, GpuMesh> meshes;
    std::vector<MeshInstance> instances;
};

} // namespace floorbound
