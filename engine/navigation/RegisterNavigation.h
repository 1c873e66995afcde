#pragma once

namespace floorbound {

class ContentLibrary;
class ContentTypes;
class NavigationWorld;
class Scene;

// Registers the navigation components (NavMeshAgent, NavigationFloor, NavigationObstacle) and settings
// type (NavigationSettings) for content. Call once, before content loads.
void RegisterNavigationTypes(ContentTypes& types);

// Adds the navigation world to the scene, configured from the content's settings named "navigation"
// (defaults when there are none; an error is logged when they are of another type). Call before agents
// become active. A scene that has a world already keeps it.
NavigationWorld& AddNavigationWorld(Scene& scene, const ContentLibrary& content);

} // namespace floorbound
