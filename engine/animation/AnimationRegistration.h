#pragma once

namespace floorbound {

class ContentTypes;
class Scene;

// Registers the animator component ("Animator") and its controller settings ("AnimatorController")
// with the content loader.
void RegisterAnimationTypes(ContentTypes& types);

// Adds the animation system to a scene; add it before the tween system, so a tween on an animated
// object has the last word in the frame.
void AddAnimationSystem(Scene& scene);

} // namespace floorbound
