/*
 * Connects animation to the rest of the engine: one function makes its component and settings
 * loadable by name, the other gives a scene the system that runs its animators.
 */
#include "engine/animation/AnimationRegistration.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentTypes.h"
#include "engine/scene/Scene.h"

namespace floorbound {

void RegisterAnimationTypes(ContentTypes& types) {
    types.RegisterComponent<Animator>("Animator");
    types.RegisterSettings<AnimatorController>("AnimatorController");
}

void AddAnimationSystem(Scene& scene) {
    scene.AddSystem<AnimationSystem>();
}

} // namespace floorbound
