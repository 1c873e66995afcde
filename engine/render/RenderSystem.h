#pragma once

#include "engine/render/Billboard.h"
#include "engine/render/InterfaceDrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/SceneSystem.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <tuple>
#include <vector>

namespace floorbound {

class BillboardRenderer;
class BlobShadow;
class DirectionalLight;
class FrameRenderer;
class MeshRenderer;
class RenderSurface;
class Scene;
class TrailRenderer;

// Draws the scene through its main camera once a frame, last in the frame: lit meshes, floor
// shadows, blended meshes, trails, billboards, then the interface on top.
//
// Without a surface (a headless run) nothing is drawn and no graphics call is made, but everything
// else works the same: the screen has the headless size, trails follow their objects, and what is
// submitted is accepted and dropped at the end of the frame.
class RenderSystem : public SceneSystem {
public:
    static constexpr glm::ivec2 defaultScreenSize{540, 960};

    // `surface` (or null) must outlive the system, with its context current.
    RenderSystem(Scene& scene, RenderSurface* surface);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    bool Draws() const { return frameRenderer != nullptr; }
    // Drawable pixels of the surface (0 while minimised), or the headless size.
    glm::ivec2 ScreenSize() const;
    // The size a headless run converts against; ignored when there is a surface.
    void SetHeadlessScreenSize(glm::ivec2 size) { headlessScreenSize = size; }

    // The interface to draw over the world each frame, until replaced; null draws none. Not owned:
    // the interface keeps it alive and refills it before the frame is drawn.
    void SetInterfaceDrawList(const InterfaceDrawList* list) { interfaceDrawList = list; }
    // Camera-facing quads for this frame only (particles). Copied; call before the frame is drawn
    // (during the frame's hooks or a system's AdvanceFrame).
    void SubmitBillboards(std::span<const Billboard> billboards);

    void Render() override;

    // --- used by renderer components: they register while active and enabled ------------------
    template <class T> static void RegisterInScene(T& component);
    template <class T> static void UnregisterInScene(T& component);

private:
    void SampleTrails();
    void GatherFrame();
    void GatherMeshes(const glm::mat4& view);
    void GatherEffects(const glm::mat4& view, const glm::vec3& cameraRight, const glm::vec3& cameraUp);

    template <class T> std::vector<T*>& Registered() { return std::get<std::vector<T*>>(registered); }

    Scene& scene;
    RenderSurface* surface;
    std::unique_ptr<FrameRenderer> frameRenderer;
    glm::ivec2 headlessScreenSize = defaultScreenSize;
    const InterfaceDrawList* interfaceDrawList = nullptr;
    std::vector<Billboard> submittedBillboards;
    std::tuple<std::vector<MeshRenderer*>, std::vector<BlobShadow*>, std::vector<BillboardRenderer*>,
               std::vector<TrailRenderer*>, std::vector<DirectionalLight*>>
        registered;
    RenderFrame frame;
    bool warnedNoCamera = false;
};

} // namespace floorbound
