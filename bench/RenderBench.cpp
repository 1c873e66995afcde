/*
 * Measures how long whole frames take to draw, from a bare scene up to one full of shapes,
 * billboards and labels. BenchScene sets up camera, light and render system, its Add methods fill
 * it, and Frame hands over the billboards, runs the scene and waits for the graphics commands to
 * finish. The benchmark functions create a fresh BenchScene on a window obtained from BenchWindow
 * and repeat Frame in the timed loop. Without a window they report an error instead of a time.
 */
#include "BenchWindow.h"
#include "engine/app/Window.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace floorbound {
namespace {

// The game's view over a floor: the camera above and behind, one light.
struct BenchScene {
    Scene scene{"bench"};
    // Refers to the system that the scene creates in the constructor's initialiser list, so scene
    // has to stay declared before it.
    RenderSystem& render;
    InterfaceDrawList interface;
    std::vector<Billboard> billboards;

    explicit BenchScene(Window& window) : render(scene.AddSystem<RenderSystem>(scene, &window)) {
        SceneObject& camera = scene.CreateObject("Camera");
        camera.SetTag(std::string(Camera::mainCameraTag));
        camera.GetTransform().SetLocalPosition({0, 12, -6});
        camera.GetTransform().SetLocalRotation(RotationFromEulerDegrees({60, 0, 0}));
        camera.AddComponent<Camera>();
        scene.CreateObject("Light").AddComponent<DirectionalLight>().GetTransform().SetLocalRotation(
            RotationFromEulerDegrees({50, -30, 0}));
        // Passed by address while still empty; AddBillboardsAndLabels appends to this same list
        // later.
        render.SetInterfaceDrawList(&interface);
    }

    // A room's worth of shapes over a 12 x 24 floor; every sixth one stands on a shadow.
    void AddPrimitives(int count) {
        MeshRenderer& floor = scene.CreateObject("Floor").AddComponent<MeshRenderer>();
        floor.mesh = PrimitiveMesh::plane;
        floor.GetTransform().SetLocalScale({12, 1, 24});
        constexpr PrimitiveMesh shapes[] = {PrimitiveMesh::box,     PrimitiveMesh::sphere,
                                            PrimitiveMesh::capsule, PrimitiveMesh::cylinder,
                                            PrimitiveMesh::cone,    PrimitiveMesh::disc};
        for (int index = 0; index < count; ++index) {
            SceneObject& object = scene.CreateObject("Shape");
            // Rows of 15, 0.8 apart across and 1.1 apart in depth. Index 17 is column 2 of row 1,
            // which gives x = 2 * 0.8 - 5.6 = -4 and z = 1.1 - 8 = -6.9.
            object.GetTransform().SetLocalPosition({static_cast<float>(index % 15) * 0.8f - 5.6f, 0.5f,
                                                    static_cast<float>(index / 15) * 1.1f - 8});
            object.GetTransform().SetLocalScale(glm::vec3(0.6f));
            MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = shapes[index % 6];
            // Red cycles through seven steps from 0.3 to 0.9. Discs get an alpha of 0.5, so one
            // shape in six is not fully opaque.
            renderer.material.baseColour = {0.3f + 0.1f * static_cast<float>(index % 7), 0.5f, 0.6f,
                                            renderer.mesh == PrimitiveMesh::disc ? 0.5f : 1.0f};
            // The same remainder selects the box above, so the shadows belong to boxes; 300 shapes
            // give 50 of them.
            if (index % 6 == 0) {
                object.AddComponent<BlobShadow>();
            }
        }
    }

    // Particles stand in as billboards, labels as 50 text-sized images and their backgrounds.
    void AddBillboardsAndLabels(int billboardCount, int labelCount) {
        for (int index = 0; index < billboardCount; ++index) {
            Billboard billboard;
            // Rows of 40 at five repeating heights from 1 to 1.8. With 2000 billboards there are
            // 50 rows, reaching from z = -8 to 49 * 0.4 - 8 = 11.6.
            billboard.position = {static_cast<float>(index % 40) * 0.3f - 6,
                                  1 + static_cast<float>(index % 5) * 0.2f,
                                  static_cast<float>(index / 40) * 0.4f - 8};
            billboard.size = {0.25f, 0.25f};
            billboard.colour = {1, 0.8f, 0.3f, 0.7f};
            billboards.push_back(billboard);
        }
        for (int index = 0; index < labelCount; ++index) {
            auto text = std::make_shared<InterfaceImage>();
            text->width = 128;
            text->height = 32;
            // Four bytes a pixel, 16384 in all, filled with one value per label. The value fits a
            // byte up to index 51 (255) and wraps round beyond that, which 50 labels do not reach.
            text->pixels.assign(128 * 32 * 4, static_cast<std::uint8_t>(index * 5));
            text->version = 1;
            // Four labels to a row. Label 5 is column 1 of row 1, so its corner is (135, 110) and
            // its background, 4 wider on every side, runs from (131, 106) to (267, 146).
            const glm::vec2 corner(static_cast<float>(index % 4) * 130 + 5,
                                   static_cast<float>(index / 4) * 70 + 40);
            InterfaceQuad background;
            background.minimum = corner - glm::vec2(4);
            background.maximum = corner + glm::vec2(132, 36);
            background.colour = {0, 0, 0, 0.4f};
            background.shape = InterfaceShape::roundedRectangle;
            background.cornerRadius = 8;
            InterfaceQuad label;
            label.minimum = corner;
            label.maximum = corner + glm::vec2(128, 32);
            label.image = text;
            interface.quads.push_back(background);
            interface.quads.push_back(label);
        }
    }

    // Waits for the drawing to finish, so the figure is the whole frame and not just its submission.
    void Frame() {
        // The billboards are submitted anew for every frame, and the call is left out when there
        // are none.
        if (!billboards.empty()) {
            render.SubmitBillboards(billboards);
        }
        scene.RunFrame(1.0f / 60.0f);
        glFinish();
    }
};

void DrawnFrame(benchmark::State& state, int primitives, int billboards, int labels) {
    Window* window = BenchWindow();
    // Returning before the loop is allowed once SkipWithError has been called; the row then shows
    // the message.
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    BenchScene bench(*window);
    bench.AddPrimitives(primitives);
    bench.AddBillboardsAndLabels(billboards, labels);
    // One frame is drawn untimed, so work done only on first use of the meshes and images stays
    // out of the figure.
    bench.Frame();
    for (auto _ : state) {
        bench.Frame();
    }
}

void EmptyFrame(benchmark::State& state) {
    Window* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    BenchScene bench(*window);
    for (auto _ : state) {
        bench.Frame();
    }
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);
// The numbers after the name are primitives, billboards and labels. The name itself is only a
// label for the report, so it has to be changed together with them.
BENCHMARK_CAPTURE(DrawnFrame, 300Primitives, 300, 0, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawnFrame, 300PrimitivesWith2000BillboardsAnd50Labels, 300, 2000, 50)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
