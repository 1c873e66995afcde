/*
 * Detects the moment an emitter goes from alive to finished by comparing its state with that of
 * the previous call. The component is registered with the particle simulation only while enabled.
 */
#include "engine/particles/DeactivateOnParticlesFinished.h"

#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace floorbound {

void DeactivateOnParticlesFinished::OnEnable() {
    // After being enabled again, the emitter must be seen alive before it can count as finished.
    wasAlive = false;
    if (auto* simulation = GetScene().GetSystem<ParticleSimulation>()) {
        simulation->Register(*this);
    }
}

void DeactivateOnParticlesFinished::OnDisable() {
    if (auto* simulation = GetScene().GetSystem<ParticleSimulation>()) {
        simulation->Unregister(*this);
    }
}

bool DeactivateOnParticlesFinished::CheckFinished() {
    if (!emitter) {
        emitter = GetComponent<ParticleSystem>();
    }
    const bool alive = emitter && emitter->IsAlive(true);
    const bool finished = wasAlive && !alive;
    wasAlive = alive;
    return finished;
}

} // namespace floorbound
