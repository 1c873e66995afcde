/*
 * Emits single particles through one particle system that all callers share: each overload
 * prepares the system and ends in Emit. Shape rotation and scale are state of that system, so what
 * one call sets stays in force for later calls that give none.
 */
#include "game/effects/EasyEmitParticles.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace floorbound {

void EasyEmitParticles::Awake() {
    // An authored reference wins over the system on the same object.
    if (!particleSystem) {
        particleSystem = Ref<ParticleSystem>(GetComponent<ParticleSystem>());
    }
}

void EasyEmitParticles::EmitParticle(glm::vec3 position) {
    Emit(position, nullptr);
}

void EasyEmitParticles::EmitParticle(glm::vec3 position, glm::vec3 rotation) {
    Emit(position, &rotation);
}

void EasyEmitParticles::EmitParticle(glm::vec3 position, glm::vec3 rotation, float scale) {
    if (scale != -1 && particleSystem) {
        std::vector<ParticleSystem*> emitters;
        particleSystem->Object().GetComponentsInChildren<ParticleSystem>(emitters, true);
        for (ParticleSystem* emitter : emitters) {
            // The shape takes the scale as it is, while the sizes are converted from the last one.
            // An authored size of 2 becomes 6 at scale 3, and then 6 / 3 * 1.5 = 3 at scale 1.5.
            emitter->shape.scale = glm::vec3(scale);
            // Divided by the previous scale so that repeated calls do not compound.
            emitter->startSize.min = emitter->startSize.min / oldScale * scale;
            emitter->startSize.max = emitter->startSize.max / oldScale * scale;
        }
        // Set after the loop because each emitter must divide by the same previous scale.
        oldScale = scale;
    }
    Emit(position, &rotation);
}

void EasyEmitParticles::EmitParticle(const Transform& transform) {
    const glm::vec3 rotation = EulerDegreesFromRotation(transform.Rotation());
    Emit(transform.Position(), &rotation);
}

void EasyEmitParticles::Emit(glm::vec3 position, const glm::vec3* rotation) {
    if (!particleSystem) {
        return;
    }
    param.applyShapeToPosition = true;
    param.position = position;
    if (rotation) {
        particleSystem->shape.rotation = *rotation;
    }
    particleSystem->Emit(param, 1);
}

} // namespace floorbound
