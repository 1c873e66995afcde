/*
 * Plays the effects authored for an event: EntryFor picks one entry by layer, DoPizzazz works out
 * where it happens, and the controller does the shaking, emitting and sounding. Nothing is stored
 * between calls.
 */
#include "game/effects/PizzazzOnEvent.h"

#include "game/effects/ParticleController.h"

#include <algorithm>

namespace floorbound {

bool PizzazzOnLayer::AnswersFor(int layer) const {
    // An entry with an empty layer list answers for no layer.
    return std::any_of(targetLayers.begin(), targetLayers.end(),
                       [layer](const LayerSelector& selector) { return selector.layer == layer; });
}

const PizzazzOnLayer* PizzazzOnEvent::EntryFor(int layer) const {
    if (allLayers) {
        return &allLayerEffects;
    }
    // The first match in list order wins; a later entry for the same layer is not played.
    const auto found = std::find_if(effects.begin(), effects.end(),
                                    [layer](const PizzazzOnLayer& entry) { return entry.AnswersFor(layer); });
    return found == effects.end() ? nullptr : &*found;
}

void PizzazzOnEvent::DoPizzazz(ParticleController* controller, const Transform& transform, int layer,
                               bool condition, glm::vec3 position, glm::vec3 rotation) const {
    if (!enabled || !controller) {
        return;
    }
    const PizzazzOnLayer* entry = EntryFor(layer);
    if (!entry) {
        return;
    }
    if (condition && entry->shake) {
        controller->Shake(entry->shakeID);
    }
    glm::vec3 placePosition = transform.Position();
    glm::vec3 placeAngles = EulerDegreesFromRotation(transform.Rotation());
    // A position of exactly zero means that no collision point was given, and the place stays that
    // of `transform`.
    if (entry->emitFrom == EmissionSource::CollisionPoint && position != glm::vec3(0)) {
        placePosition = position;
        placeAngles = rotation;
    } else if (entry->emitFrom == EmissionSource::Transform && entry->transform) {
        placePosition = entry->transform->GetTransform().Position();
        placeAngles = EulerDegreesFromRotation(entry->transform->GetTransform().Rotation());
    }
    // Offsets are added along the world axes, not turned with the object: (1, 0, 0) plus (0, 2, 0)
    // is (1, 2, 0) at any rotation.
    if (entry->overrideTransform) {
        placePosition += entry->positionOffset;
        placeAngles += entry->rotationOffset;
    }
    // Comes after the offsets, so it discards `rotationOffset` as well.
    if (entry->ignoreRotation) {
        placeAngles = glm::vec3(0);
    }
    if (!condition) {
        return;
    }
    // `scaleMultiplier` counts only together with `overrideTransform`; otherwise -1 requests no
    // particular scale.
    if (entry->emitParticles) {
        controller->FireParticles(entry->particleID, placePosition, placeAngles,
                                  entry->overrideTransform ? entry->scaleMultiplier : -1.0f);
    }
    if (entry->sound) {
        controller->PlaySound(entry->sound, entry->soundVolume);
    }
}

} // namespace floorbound
