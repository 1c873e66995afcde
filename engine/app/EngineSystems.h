#pragma once

namespace floorbound {

class ContentLibrary;
class ContentTypes;
class Scene;
class Window;

// Registers the engine's own component and settings types (bodies, colliders, agents, ...) before the
// game registers its own.
void RegisterEngineTypes(ContentTypes& types);

// Adds the engine's systems (physics, navigation, tweens, rendering, ...) to a new scene, configured
// from the content's engine settings. `window` is null in headless runs.
void AddEngineSystems(Scene& scene, const ContentLibrary& content, Window* window);

} // namespace floorbound
