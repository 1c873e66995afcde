/*
 * Steps the registered emitters once a frame, then acts on what the step produced in a fixed
 * order: collision events, finished objects, billboards. Emitters append their hits to one common
 * list and a report marks each slice, so listeners and SetActive run only when no loop over the
 * registration lists is under way. Those lists hold plain pointers, so a component must be
 * unregistered before it goes away. Decorative emitters draw from a stream of their own, which
 * keeps them from shifting the shared draws.
 */
#include "engine/particles/ParticleSimulation.h"

#include "engine/math/Random.h"
#include "engine/particles/DeactivateOnParticlesFinished.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace floorbound {

namespace {

constexpr glm::vec3 standardGravity{0, -9.81f, 0};

} // namespace

void ParticleSimulation::Register(ParticleSystem& emitter) {
    emitters.push_back(&emitter);
}

void ParticleSimulation::Unregister(ParticleSystem& emitter) {
    std::erase(emitters, &emitter);
}

void ParticleSimulation::Register(DeactivateOnParticlesFinished& stopAction) {
    stopActions.push_back(&stopAction);
}

void ParticleSimulation::Unregister(DeactivateOnParticlesFinished& stopAction) {
    std::erase(stopActions, &stopAction);
}

int ParticleSimulation::ParticleCount() const {
    int count = 0;
    for (const ParticleSystem* emitter : emitters) {
        count += emitter->ParticleCount();
    }
    return count;
}

void ParticleSimulation::AdvanceFrame(float deltaTime, float /*unscaledDeltaTime*/) {
    const PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>();
    const glm::vec3 gravity = physics ? physics->Gravity() : standardGravity;
    Random& random = ParticleRandom(scene);

    // Collisions are reported only after every emitter has stepped: listeners may change emitters.
    reports.clear();
    hits.clear();
    for (ParticleSystem* emitter : emitters) {
        const std::size_t first = hits.size();
        emitter->Simulate(deltaTime, emitter->drawsFromSharedRandom ? random : decorativeRandom, gravity,
                          hits);
        if (hits.size() > first) {
            // The slice is half-open: if three emitters add 2, 0 and 3 hits, the reports are 0..2
            // for the first and 2..5 for the third.
            reports.push_back({Ref<ParticleSystem>(emitter), first, hits.size()});
        }
    }
    for (const Reports& report : reports) {
        // The Ref is tested again before each event, because a listener may have destroyed the
        // emitter during the previous one.
        for (std::size_t index = report.first; index < report.end && report.emitter; ++index) {
            report.emitter->onParticleCollision.Invoke(hits[index]);
        }
    }

    finished.clear();
    for (DeactivateOnParticlesFinished* stopAction : stopActions) {
        if (stopAction->CheckFinished()) {
            // Only collected here: deactivating an object unregisters its stop action, which would
            // change `stopActions` in the middle of this loop.
            finished.emplace_back(&stopAction->Object());
        }
    }
    for (const Ref<SceneObject>& object : finished) {
        if (object) {
            object->SetActive(false);
        }
    }
    reports.clear();
    finished.clear();

    RenderSystem* renderer = scene.GetSystem<RenderSystem>();
    if (renderer && renderer->Draws()) {
        billboards.clear();
        for (const ParticleSystem* emitter : emitters) {
            emitter->AppendBillboards(billboards);
        }
        renderer->SubmitBillboards(billboards);
    }
}

ParticleSimulation& AddParticleSimulation(Scene& scene) {
    return scene.AddSystem<ParticleSimulation>(scene);
}

Random& ParticleRandom(Scene& scene) {
    if (Random* shared = scene.Services().random) {
        return *shared;
    }
    // One instance for the whole process, so scenes without a shared source continue the same
    // sequence.
    static Random fallback;
    return fallback;
}

Random& DecorativeParticleRandom(Scene& scene) {
    if (auto* simulation = scene.GetSystem<ParticleSimulation>()) {
        return simulation->decorativeRandom;
    }
    static Random fallback;
    return fallback;
}

} // namespace floorbound
