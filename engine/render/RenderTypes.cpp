/*
 * Connects rendering to the rest of the engine: one function names the component types for
 * content, the other gives a scene its render system.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/ContentTypes.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace floorbound {

// Content refers to components by these strings, so changing one breaks content that uses it.
void RegisterRenderTypes(ContentTypes& types) {
    types.RegisterComponent<Camera>("Camera");
    types.RegisterComponent<MeshRenderer>("MeshRenderer");
    types.RegisterComponent<BlobShadow>("BlobShadow");
    types.RegisterComponent<BillboardRenderer>("BillboardRenderer");
    types.RegisterComponent<TrailRenderer>("TrailRenderer");
    types.RegisterComponent<DirectionalLight>("DirectionalLight");
}

void AddRenderSystem(Scene& scene, const ContentLibrary& /*content*/, RenderSurface* surface) {
    // The system keeps a reference to the scene and the surface pointer, without owning either.
    scene.AddSystem<RenderSystem>(scene, surface);
}

} // namespace floorbound
