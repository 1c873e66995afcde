#pragma once

namespace floorbound {

class ContentTypes;
class Scene;

// Registers the authored tween component ("TweenAnimation") with the content loader.
void RegisterTweenTypes(ContentTypes& types);

// Adds the tween system to a scene; add it before the systems that read what tweens move (interface,
// rendering).
void AddTweenSystem(Scene& scene);

} // namespace floorbound
