/*
 * Enters each enabled mesh component with its scene's render system and takes disabled ones out.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace floorbound {

void MeshRenderer::OnEnable() {
    RenderSystem::RegisterInScene(*this);
}

void MeshRenderer::OnDisable() {
    RenderSystem::UnregisterInScene(*this);
}

} // namespace floorbound
