/*
 * Enters the light in the scene's RenderSystem on enable and removes it on disable.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/render/RenderSystem.h"

namespace floorbound {

void DirectionalLight::OnEnable() {
    RenderSystem::RegisterInScene(*this);
}

void DirectionalLight::OnDisable() {
    RenderSystem::UnregisterInScene(*this);
}

} // namespace floorbound
