#include "BenchWindow.h"
#include "engine/app/Window.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceRegistration.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace floorbound {
namespace {

// Whole frames with the real pieces behind them: emitters simulating and handing their particles to
// the renderer, labels laid out, rasterised and drawn by the interface, over a room of lit shapes.
// The rendering benchmarks measure the same counts with stand-ins (prepared billboards and images).

constexpr float frameTime = 1.0f / 60.0f;

// The systems that draw, in the order every scene has them: the interface, the particles, then the
// renderer. The game's view: the camera above and behind, one light.
struct PresentationScene {
    Random random{7};
    Input input;
    Scene scene;
    std::vector<ParticleSystem*> emitters;
    std::vector<Label*> labels;

    explicit PresentationScene(Window& window) : scene("bench", Services()) {
        AddInterfaceSystem(scene);
        AddParticleSimulation(scene);
        scene.AddSystem<RenderSystem>(scene, &window);
        SceneObject& camera = scene.CreateObject("Camera");
        camera.SetTag(std::string(Camera::mainCameraTag));
        camera.GetTransform().SetLocalPosition({0, 12, -6});
        camera.GetTransform().SetLocalRotation(RotationFromEulerDegrees({60, 0, 0}));
        camera.AddComponent<Camera>();
        scene.CreateObject("Light").AddComponent<DirectionalLight>().GetTransform().SetLocalRotation(
            RotationFromEulerDegrees({50, -30, 0}));
    }

    EngineServices Services() {
        EngineServices services;
        services.random = &random;
        services.input = &input;
        return services;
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
            object.GetTransform().SetLocalPosition({static_cast<float>(index % 15) * 0.8f - 5.6f, 0.5f,
                                                    static_cast<float>(index / 15) * 1.1f - 8});
            object.GetTransform().SetLocalScale(glm::vec3(0.6f));
            MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
            renderer.mesh = shapes[index % 6];
            renderer.material.baseColour = {0.3f + 0.1f * static_cast<float>(index % 7), 0.5f, 0.6f,
                                            renderer.mesh == PrimitiveMesh::disc ? 0.5f : 1.0f};
            if (index % 6 == 0) {
                object.AddComponent<BlobShadow>();
            }
        }
    }

    // Ten emitters spread over the room, each keeping `perEmitter` particles alive: as many born as die
    // every frame, with gravity and size and colour over their lives.
    void AddParticles(int perEmitter) {
        for (int index = 0; index < 10; ++index) {
            SceneObject& object = scene.CreateObject("Emitter");
            object.GetTransform().SetPosition(
                {static_cast<float>(index % 5) * 2.5f - 5, 1, static_cast<float>(index / 5) * 8 - 4});
            auto& emitter = object.AddComponent<ParticleSystem>();
            emitter.maxParticles = perEmitter;
            emitter.startLifetime = 1;
            emitter.emission.rateOverTime = static_cast<float>(perEmitter);
            emitter.startSpeed = ParticleRange(1, 3);
            emitter.startSize = ParticleRange(0.1f, 0.3f);
            emitter.shape.shapeType = ParticleShapeType::sphere;
            emitter.simulationSpace = ParticleSimulationSpace::world;
            emitter.gravityModifier = 0.3f;
            emitter.sizeOverLifetime.enabled = true;
            emitter.sizeOverLifetime.size = Curve::Linear(0, 1, 1, 0.2f);
            emitter.colourOverLifetime.enabled = true;
            emitter.colourOverLifetime.colour.keys = {{0, {1, 0.9f, 0.4f, 1}}, {1, {1, 0.3f, 0.1f, 0}}};
            emitters.push_back(&emitter);
        }
    }

    // Outlined labels over the screen, the way floating numbers and counters sit over the arena.
    void AddLabels(int count) {
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int index = 0; index < count; ++index) {
            SceneObject& object = scene.CreateObject("Label", &canvas);
            auto& rect = object.AddComponent<RectTransform>();
            const glm::vec2 anchor((index % 5) / 5.0f + 0.1f, (index / 5) / 10.0f + 0.05f);
            rect.SetAnchors(anchor, anchor);
            rect.SetSizeDelta({200, 60});
            auto& label = object.AddComponent<Label>();
            label.text = "+" + std::to_string(100 + index);
            label.fontSize = 40;
            label.outlineWidth = 2;
            labels.push_back(&label);
        }
    }

    int ParticleCount() const {
        int count = 0;
        for (const ParticleSystem* emitter : emitters) {
            count += emitter->ParticleCount();
        }
        return count;
    }

    // Waits for the drawing to finish, so the figure is the whole frame and not just its submission.
    void Frame() {
        input.BeginFrame();
        scene.RunFrame(frameTime);
        glFinish();
    }
};

// 300 primitives, 2,000 particles and 50 labels; with `labelsChange`, every label gets a new text each
// frame (numbers counting), so each is laid out and rasterised again.
void PresentationFrame(benchmark::State& state) {
    Window* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    const bool labelsChange = state.range(0) != 0;
    PresentationScene bench(*window);
    bench.AddPrimitives(300);
    bench.AddParticles(200);
    bench.AddLabels(50);
    // A second and a bit: the emitters are full and as many particles are born as die.
    for (int frame = 0; frame < 70; ++frame) {
        bench.Frame();
    }
    int value = 0;
    for (auto _ : state) {
        if (labelsChange) {
            ++value;
            for (Label* label : bench.labels) {
                label->text = "+" + std::to_string(value);
            }
        }
        bench.Frame();
    }
    state.counters["particles"] = bench.ParticleCount();
}
BENCHMARK(PresentationFrame)->ArgName("labelsChange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same systems, camera and light with nothing to draw: what a frame costs before its content.
void PresentationEmptyFrame(benchmark::State& state) {
    Window* window = BenchWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    PresentationScene bench(*window);
    for (auto _ : state) {
        bench.Frame();
    }
}
BENCHMARK(PresentationEmptyFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
