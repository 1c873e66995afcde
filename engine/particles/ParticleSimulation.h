#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/particles/Particle.h"
#include "engine/render/Billboard.h"
#include "engine/scene/SceneSystem.h"

#include <vector>

namespace floorbound {

class DeactivateOnParticlesFinished;
class ParticleSystem;
class Random;
class Scene;
class SceneObject;

// Runs a scene's particle emitters once a frame after the late hooks, on scaled time (a time scale of 0
// freezes them), in the order they became active, all drawing from the scene's shared random source.
// After the step it reports particle collisions, deactivates the objects whose emitters finished, and
// hands every particle to the renderer as a billboard when the scene draws.
class ParticleSimulation : public SceneSystem {
public:
    explicit ParticleSimulation(Scene& scene) : scene(scene) {}

    // Emitters and stop actions register while they are active and enabled.
    void Register(ParticleSystem& emitter);
    void Unregister(ParticleSystem& emitter);
    void Register(DeactivateOnParticlesFinished& stopAction);
    void Unregister(DeactivateOnParticlesFinished& stopAction);

    // Particles of every active emitter.
    int ParticleCount() const;

    void AdvanceFrame(float deltaTime, float unscaledDeltaTime) override;

private:
    Scene& scene;
    std::vector<ParticleSystem*> emitters;
    std::vector<DeactivateOnParticlesFinished*> stopActions;
    std::vector<ParticleCollisionEvent> hits;
    // The frame's emitters with collisions to report, and objects whose particles have finished; kept
    // from frame to frame so that a frame allocates nothing.
    struct Reports {
        Ref<ParticleSystem> emitter;
        std::size_t first;
        std::size_t end;
    };
    std::vector<Reports> reports;
    std::vector<Ref<SceneObject>> finished;

public:
    // The stream decorative emitters draw from; seeded alike in every run, so runs still repeat.
    Random decorativeRandom{0x5eed};
    std::vector<Billboard> billboards;
};

// Adds the particle simulation to `scene`; add it before objects with emitters are created.
ParticleSimulation& AddParticleSimulation(Scene& scene);

// The random source particles of `scene` draw from: the scene's shared one, or in a bare scene without
// one a fixed-seed source of their own, so that they still repeat.
Random& ParticleRandom(Scene& scene);
// The stream of emitters that do not draw from the shared source.
Random& DecorativeParticleRandom(Scene& scene);

} // namespace floorbound
