#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

#include <vector>

namespace floorbound {

// The copies of one particle template, so that its bursts can overlap. Copies hand themselves back by
// turning their object inactive when they have finished playing.
class ParticlePool : public Component {
public:
    TemplateRef objectTemplate;
    std::vector<Ref<ParticleSystem>> particles;

    // The first copy whose object is inactive, activated; a new copy under the pool when every copy
    // plays. Null when the template has no particle emitter on its root.
    ParticleSystem* GetParticle();
    // Live particles of every copy.
    int ParticlesAlive() const;
};

} // namespace floorbound
