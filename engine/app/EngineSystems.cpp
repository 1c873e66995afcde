#include "engine/app/EngineSystems.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/app/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/ui/InterfaceRegistration.h"

namespace floorbound {

void RegisterEngineTypes(ContentTypes& types) {
    RegisterPhysicsTypes(types);
    RegisterNavigationTypes(types);
    RegisterTweenTypes(types);
    RegisterAnimationTypes(types);
    RegisterParticleTypes(types);
    RegisterAudioTypes(types);
    RegisterInterfaceTypes(types);
    RegisterRenderTypes(types);
}

void AddEngineSystems(Scene& scene, const ContentLibrary& content, Window* window) {
    // The order is the order of each frame's system work: simulation first, then what moves things
    // (agents, animation, tweens), then the interface, effects and sound.
    AddPhysicsWorld(scene, content);
    AddNavigationWorld(scene, content);
    AddAnimationSystem(scene);
    AddTweenSystem(scene);
    AddInterfaceSystem(scene);
    AddParticleSimulation(scene);
    AddAudioSystem(scene);
    // Last: it draws what the other systems left for the frame.
    AddRenderSystem(scene, content, window);
}

} // namespace floorbound
