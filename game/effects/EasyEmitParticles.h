#pragma once

#include "engine/core/Ref.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

namespace floorbound {

class Transform;

// Marks a particle template as one shared emitter that emits single particles where asked, instead of a
// pool of copies that each play a whole burst.
class EasyEmitParticles : public Component {
public:
    Ref<ParticleSystem> particleSystem;

    template <class Visitor> void Fields(Visitor& visit) { visit("particleSystem", particleSystem); }

    ParticleEmitParams param;
    // The scale last applied to the sub-emitters.
    float oldScale = 1;

    // Emits one particle at `position` (world), the shape turned by `rotation` (Euler degrees) when given,
    // the sub-emitters scaled to `scale` first unless it is -1.
    void EmitParticle(glm::vec3 position);
    void EmitParticle(glm::vec3 position, glm::vec3 rotation);
    void EmitParticle(glm::vec3 position, glm::vec3 rotation, float scale);
    void EmitParticle(const Transform& transform);

    void Awake() override;

private:
    void Emit(glm::vec3 position, const glm::vec3* rotation);
};

} // namespace floorbound
