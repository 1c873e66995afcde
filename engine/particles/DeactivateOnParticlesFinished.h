#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace floorbound {

class ParticleSystem;

// Turns its object inactive once the emitter on the same object (with its sub-emitters) has finished:
// it was alive at the end of a frame and is no longer, because its duration ended or it was stopped,
// and its last particle died. Pooled effects use it to hand themselves back.
class DeactivateOnParticlesFinished : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // Whether the emitter finished since the last call; the particle simulation asks after each step.
    bool CheckFinished();

private:
    Ref<ParticleSystem> emitter;
    bool wasAlive = false;
};

} // namespace floorbound
