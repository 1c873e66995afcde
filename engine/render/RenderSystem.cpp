/*
 * Collects what a scene shows into one RenderFrame and hands it to the frame renderer. Components
 * add themselves to a list for their type; Render samples the trails, then, if there is a surface,
 * reads the camera, light, meshes and effects into the frame and draws it. Submitted billboards
 * last until the end of that Render. The frame is a member refilled on each draw, so its lists
 * must be cleared before gathering.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/EngineLog.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/EffectGeometry.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <numeric>

namespace floorbound {

// Emptied vectors keep their capacity for the next frame. Matrices and light values are left as
// they were; GatherFrame sets them again whenever it sets hasCamera.
void RenderFrame::Clear() {
    hasCamera = false;
    opaqueMeshes.clear();
    transparentMeshes.clear();
    groundEffects.clear();
    effects.clear();
    interface = nullptr;
}

RenderSystem::RenderSystem(Scene& scene, RenderSurface* surface) : scene(scene), surface(surface) {
    if (surface) {
        frameRenderer = std::make_unique<FrameRenderer>();
    }
}

// Defined here because the header only declares FrameRenderer, and destroying the unique_ptr needs
// the complete type.
RenderSystem::~RenderSystem() = default;

glm::ivec2 RenderSystem::ScreenSize() const {
    return surface ? surface->DrawableSize() : headlessScreenSize;
}

void RenderSystem::SubmitBillboards(std::span<const Billboard> billboards) {
    submittedBillboards.insert(submittedBillboards.end(), billboards.begin(), billboards.end());
}

// A scene without a render system ignores the call, so a component enabled before the system is
// added is not listed. There is no check for duplicates: registering twice would gather the
// component twice.
template <class T> void RenderSystem::RegisterInScene(T& component) {
    if (RenderSystem* system = component.GetScene().template GetSystem<RenderSystem>()) {
        system->Registered<T>().push_back(&component);
    }
}

template <class T> void RenderSystem::UnregisterInScene(T& component) {
    if (RenderSystem* system = component.GetScene().template GetSystem<RenderSystem>()) {
        std::erase(system->Registered<T>(), &component);
    }
}

// The template bodies are in this source file, so each component type must be instantiated here
// for other source files to link against. A new type also needs its own vector in the `registered`
// tuple.
#define FLOORBOUND_REGISTERED_RENDERER(Type)                                                                 \
    template void RenderSystem::RegisterInScene<Type>(Type&);                                                \
    template void RenderSystem::UnregisterInScene<Type>(Type&);
FLOORBOUND_REGISTERED_RENDERER(MeshRenderer)
FLOORBOUND_REGISTERED_RENDERER(BlobShadow)
FLOORBOUND_REGISTERED_RENDERER(BillboardRenderer)
FLOORBOUND_REGISTERED_RENDERER(TrailRenderer)
FLOORBOUND_REGISTERED_RENDERER(DirectionalLight)
#undef FLOORBOUND_REGISTERED_RENDERER

void RenderSystem::Render() {
    // Trails follow their objects whether or not anything is drawn, so a headless run keeps the same
    // state as a windowed one.
    SampleTrails();
    if (frameRenderer) {
        GatherFrame();
        frameRenderer->Draw(frame);
    }
    // Runs without a surface too, or submissions would pile up. It also drops the quads
    // GatherEffects appended for the BillboardRenderers, which would otherwise be drawn again next
    // frame.
    submittedBillboards.clear();
}

void RenderSystem::SampleTrails() {
    const double now = scene.GetTime().TimeSinceStart();
    for (TrailRenderer* trail : Registered<TrailRenderer>()) {
        trail->Sample(now);
    }
}

void RenderSystem::GatherFrame() {
    frame.Clear();
    frame.screenSize = ScreenSize();
    frame.interface = interfaceDrawList;
    const Camera* camera = Camera::Main(scene);
    if (!camera) {
        frame.clearColour = glm::vec3(0);
        if (!warnedNoCamera) {
            EngineLog::Write(LogLevel::warning, "no main camera (a Camera on an object tagged \"" +
                                                    std::string(Camera::mainCameraTag) +
                                                    "\"): only the interface is drawn");
            warnedNoCamera = true;
        }
        // The frame already has its screen size, clear colour and interface, which is enough to
        // draw the interface alone.
        return;
    }
    frame.hasCamera = true;
    frame.clearColour = camera->backgroundColour;
    const glm::mat4 view = camera->ViewMatrix();
    frame.viewProjection = camera->ProjectionMatrix() * view;
    const Transform& cameraTransform = camera->GetTransform();
    frame.cameraPosition = cameraTransform.Position();

    const auto& lights = Registered<DirectionalLight>();
    // The light registered earliest wins and others are ignored; if it is disabled, the next in
    // the list takes over.
    if (!lights.empty()) {
        const DirectionalLight& light = *lights.front();
        frame.towardsLight = -light.GetTransform().Forward();
        frame.lightColour = light.colour * light.intensity;
        frame.ambientColour = light.ambientColour;
    } else {
        frame.towardsLight =
            -(RotationFromEulerDegrees(DirectionalLight::defaultRotation) * glm::vec3(0, 0, 1));
        frame.lightColour = DirectionalLight::defaultColour;
        frame.ambientColour = DirectionalLight::defaultAmbientColour;
    }

    GatherMeshes(view);
    GatherEffects(view, cameraTransform.Right(), cameraTransform.Up());
}

void RenderSystem::GatherMeshes(const glm::mat4& view) {
    for (const MeshRenderer* renderer : Registered<MeshRenderer>()) {
        const Material& material = renderer->material;
        if (material.baseColour.a <= 0) {
            continue;
        }
        MeshDraw draw;
        draw.mesh = renderer->mesh;
        // Zeroed for other shapes because the sort below compares it: leftover radii of 0.3 and
        // 0.4 on boxes would split plain and mirrored ones into more runs.
        draw.ringInnerRadius = renderer->mesh == PrimitiveMesh::ring ? renderer->ringInnerRadius : 0;
        draw.instance.model = renderer->GetTransform().LocalToWorldMatrix();
        // Negative for an odd number of mirrored axes: scale (-1, 1, 1) gives -1, while (-1, -1,
        // 1) gives +1 and keeps the winding.
        draw.mirrored = glm::determinant(glm::mat3(draw.instance.model)) < 0;
        draw.instance.baseColour = material.baseColour;
        draw.instance.emissiveAndUnlit = glm::vec4(material.emissive, material.unlit ? 1 : 0);
        if (material.IsTransparent()) {
            // Column 3 of the model matrix is the object's origin, so a large mesh is sorted by
            // that one point.
            draw.depth = (view * draw.instance.model[3]).z;
            frame.transparentMeshes.push_back(draw);
        } else {
            frame.opaqueMeshes.push_back(draw);
        }
    }
    std::sort(frame.opaqueMeshes.begin(), frame.opaqueMeshes.end(), [](const MeshDraw& a, const MeshDraw& b) {
        if (a.mesh != b.mesh) {
            return a.mesh < b.mesh;
        }
        return a.ringInnerRadius != b.ringInnerRadius ? a.ringInnerRadius < b.ringInnerRadius
                                                      : a.mirrored < b.mirrored;
    });
    // Stable, so meshes at equal depth keep their registration order instead of swapping between
    // frames.
    std::stable_sort(frame.transparentMeshes.begin(), frame.transparentMeshes.end(),
                     [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
}

void RenderSystem::GatherEffects(const glm::mat4& view, const glm::vec3& cameraRight,
                                 const glm::vec3& cameraUp) {
    for (const BlobShadow* shadow : Registered<BlobShadow>()) {
        const Transform& transform = shadow->GetTransform();
        const glm::vec3 scale = glm::abs(transform.LossyScale());
        // A circle has one radius, so the wider horizontal axis decides: radius 0.5 at scale (-2,
        // 1, 3) gives 1.5. Height scale plays no part.
        const float radius = shadow->radius * std::max(scale.x, scale.z);
        if (radius <= 0 || shadow->opacity <= 0) {
            continue;
        }
        const glm::vec3 position = transform.Position();
        // The shadow is put at height 0 whatever the object's own height.
        AppendShadow(frame.groundEffects, {position.x, 0, position.z}, radius, shadow->opacity);
    }

    const double now = scene.GetTime().TimeSinceStart();
    const glm::vec3 cameraForward = glm::cross(cameraRight, cameraUp);
    for (const TrailRenderer* trail : Registered<TrailRenderer>()) {
        AppendTrail(frame.effects, *trail, now, cameraForward, cameraRight);
    }

    // An alias, not a copy: component quads join the submitted ones so that both are sorted
    // together.
    std::vector<Billboard>& billboards = submittedBillboards;
    for (const BillboardRenderer* renderer : Registered<BillboardRenderer>()) {
        billboards.push_back(renderer->CurrentBillboard());
    }
    // Blended quads are drawn far to near.
    std::vector<float> depths(billboards.size());
    // Sorts indices rather than the billboards themselves, with each depth computed once. Depths
    // 2, 9, 5 give the order 1, 2, 0; ties keep their place in the list.
    std::vector<std::size_t> order(billboards.size());
    for (std::size_t index = 0; index < billboards.size(); ++index) {
        depths[index] = (view * glm::vec4(billboards[index].position, 1)).z;
    }
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return depths[a] > depths[b]; });
    for (const std::size_t index : order) {
        AppendBillboard(frame.effects, billboards[index], cameraRight, cameraUp);
    }
}

} // namespace floorbound
