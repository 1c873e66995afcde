/*
 * Turns a click into a particle burst and keeps a running total for the state dump.
 */
#include "game/debug/EmitParticlesOnClick.h"

#include "engine/core/EngineLog.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void EmitParticlesOnClick::Awake() {
    if (!particles) {
        particles = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    }
    if (!particles) {
        EngineLog::Write(LogLevel::error,
                         "EmitParticlesOnClick on \"" + Object().Path() +
                             "\" has no emitter: author \"particles\" or add a ParticleSystem");
    }
    // Called after the emitter is looked up, and even when none was found: the button is still
    // connected, which is why the click and the dump test for the emitter again.
    ButtonAction::Awake();
}

void EmitParticlesOnClick::OnClick() {
    if (particles) {
        particles->Emit(count);
        // Two clicks with a count of 30 give 60.
        emitted += count;
    }
}

void EmitParticlesOnClick::AddToStateDump(nlohmann::json& gallery) const {
    if (particles) {
        gallery["bursts"][particles->Object().Name()] = {{"emitted", emitted},
                                                         {"alive", particles->ParticleCount()}};
    }
}

} // namespace floorbound
