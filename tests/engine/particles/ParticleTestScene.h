#pragma once

#include "engine/math/Random.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace floorbound::testing {

// A scene with the particle simulation and a seeded shared random source.
struct ParticleTestScene {
    Random random;
    Scene scene;
    ParticleSimulation& simulation;

    explicit ParticleTestScene(std::uint64_t seed = 1)
        : random(seed), scene("particles", Services(random)), simulation(AddParticleSimulation(scene)) {}

    static EngineServices Services(Random& random) {
        EngineServices services;
        services.random = &random;
        return services;
    }

    // An emitter that does nothing until told: no rate, no bursts, not playing, long-lived particles
    // that stand still where they start.
    ParticleSystem& Emitter(const glm::vec3& position = glm::vec3(0), SceneObject* parent = nullptr) {
        SceneObject& object = scene.CreateObject("Emitter", parent);
        object.GetTransform().SetPosition(position);
        auto& emitter = object.AddComponent<ParticleSystem>();
        emitter.playOnAwake = false;
        emitter.emission.rateOverTime = 0;
        emitter.startLifetime = 10;
        emitter.startSpeed = 0;
        emitter.shape.shapeType = ParticleShapeType::point;
        // It played on being added, as emitters do by default.
        emitter.Stop();
        return emitter;
    }

    // Frames of 1/64 s, a step that float arithmetic adds up exactly.
    void Frames(int count, float seconds = 1.0f / 64.0f) {
        for (int frame = 0; frame < count; ++frame) {
            scene.RunFrame(seconds);
        }
    }
};

} // namespace floorbound::testing
