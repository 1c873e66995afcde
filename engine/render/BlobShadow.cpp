/*
 * Registers the shadow with the scene's RenderSystem on enable and unregisters it on disable.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderSystem.h"

namespace floorbound {

void BlobShadow::OnEnable() {
    RenderSystem::RegisterInScene(*this);
}

void BlobShadow::OnDisable() {
    RenderSystem::UnregisterInScene(*this);
}

} // namespace floorbound
