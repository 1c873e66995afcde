#pragma once

#include "engine/render/InterfaceDrawList.h"
#include "engine/render/PrimitiveMesh.h"

#include <glm/glm.hpp>

#include <vector>

namespace floorbound {

// What one frame draws, gathered from the scene by the render system and handed to the graphics
// renderer. Plain data: building it needs no graphics context.

// One mesh as the graphics card reads it (the layout of the per-instance vertex stream).
struct MeshInstance {
    glm::mat4 model{1};
    glm::vec4 baseColour{1, 1, 1, 1};
    glm::vec4 emissiveAndUnlit{0, 0, 0, 0}; // w is 1 for unlit materials
};

struct MeshDraw {
    PrimitiveMesh mesh = PrimitiveMesh::box;
    float ringInnerRadius = 0;
    float depth = 0; // distance in front of the camera, for sorting blended meshes
    // A mirroring scale turns the triangles' winding around, and with it which side is the front.
    bool mirrored = false;
    MeshInstance instance;
};

// A vertex of the blended effects (shadows, trails, billboards). `shapeCoordinate` xy runs -1..1
// across a quad for its outline; z is the BillboardShape, or shadowOutline.
// The outline of floor shadows: a solid core with a soft rim, numbered after the BillboardShapes.
constexpr float shadowOutline = 3;

struct EffectVertex {
    glm::vec3 position{0, 0, 0};
    glm::vec4 colour{1, 1, 1, 1};
    glm::vec3 shapeCoordinate{0, 0, 0};
};

struct RenderFrame {
    glm::ivec2 screenSize{0, 0};
    glm::vec3 clearColour{0, 0, 0};
    // Without a camera only the interface is drawn.
    bool hasCamera = false;
    glm::mat4 viewProjection{1};
    glm::vec3 cameraPosition{0, 0, 0};
    glm::vec3 towardsLight{0, 1, 0};
    glm::vec3 lightColour{1, 1, 1};
    glm::vec3 ambientColour{0.4f, 0.4f, 0.4f};
    // Opaque meshes grouped by shape; blended ones far to near.
    std::vector<MeshDraw> opaqueMeshes;
    std::vector<MeshDraw> transparentMeshes;
    // Shadows lie on the floor under everything blended; effects (trails, then billboards far to near)
    // come after the blended meshes.
    std::vector<EffectVertex> groundEffects;
    std::vector<EffectVertex> effects;
    const InterfaceDrawList* interface = nullptr;

    void Clear();
};

} // namespace floorbound
