/*
 * Makes the particle components known to the content type registry, pairing each class with the
 * name string it is registered under.
 */
#include "engine/particles/ParticleTypes.h"

#include "engine/content/ContentTypes.h"
#include "engine/particles/DeactivateOnParticlesFinished.h"
#include "engine/particles/ParticleSystem.h"

namespace floorbound {

void RegisterParticleTypes(ContentTypes& types) {
    types.RegisterComponent<ParticleSystem>("ParticleSystem");
    types.RegisterComponent<DeactivateOnParticlesFinished>("DeactivateOnParticlesFinished");
}

} // namespace floorbound
