#pragma once

namespace floorbound {

class ContentTypes;

// Registers the particle components ("ParticleSystem", "DeactivateOnParticlesFinished").
void RegisterParticleTypes(ContentTypes& types);

} // namespace floorbound
