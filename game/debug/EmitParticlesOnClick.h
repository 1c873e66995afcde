#pragma once

#include "engine/particles/ParticleSystem.h"
#include "game/debug/ButtonAction.h"

namespace floorbound {

// Emits a burst of `count` particles from `particles` (the emitter on this object when not authored)
// each time the button is clicked.
class EmitParticlesOnClick : public ButtonAction {
public:
    Ref<ParticleSystem> particles;
    int count = 30;

    template <class Visitor> void Fields(Visitor& visit) {
        ButtonAction::Fields(visit);
        visit("particles", particles);
        visit("count", count);
    }

    // Particles asked for by the clicks so far.
    int emitted = 0;

    void Awake() override;

protected:
    void OnClick() override;
    // gallery.bursts.<emitter's object name>: {"emitted", "alive"}.
    void AddToStateDump(nlohmann::json& gallery) const override;
};

} // namespace floorbound
