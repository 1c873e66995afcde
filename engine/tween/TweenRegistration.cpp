/*
 * Makes the authored tween component loadable from content by name and gives a scene the system
 * that runs its tweens.
 */
#include "engine/tween/TweenRegistration.h"

#include "engine/content/ContentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenSystem.h"

namespace floorbound {

void RegisterTweenTypes(ContentTypes& types) {
    types.RegisterComponent<TweenAnimation>("TweenAnimation");
}

void AddTweenSystem(Scene& scene) {
    scene.AddSystem<TweenSystem>();
}

} // namespace floorbound
