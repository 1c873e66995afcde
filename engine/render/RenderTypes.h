#pragma once

namespace floorbound {

class ContentLibrary;
class ContentTypes;
class RenderSurface;
class Scene;

// Registers the rendering components content may name: "Camera", "MeshRenderer", "BlobShadow",
// "BillboardRenderer", "TrailRenderer", "DirectionalLight".
void RegisterRenderTypes(ContentTypes& types);

// Adds the render system to a new scene, before its objects are built (renderers register with it as
// they are enabled) and after every other system (it draws what they left for the frame). With a null
// surface (headless) the system draws nothing and makes no graphics call, but answers the screen size
// and accepts submissions, so the rest of the game runs unchanged.
void AddRenderSystem(Scene& scene, const ContentLibrary& content, RenderSurface* surface);

} // namespace floorbound
