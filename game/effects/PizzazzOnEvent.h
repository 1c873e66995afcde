#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/LayerSelector.h"

#include <glm/glm.hpp>

#include <array>
#include <string>
#include <vector>

namespace floorbound {

class ParticleController;

// Where a hook's burst is placed.
enum class EmissionSource { Self = 0, Transform = 1, CollisionPoint = 2 };
constexpr auto EnumEntries(EmissionSource) {
    return std::array{EnumEntry<EmissionSource>{EmissionSource::Self, "Self"},
                      EnumEntry<EmissionSource>{EmissionSource::Transform, "Transform"},
                      EnumEntry<EmissionSource>{EmissionSource::CollisionPoint, "CollisionPoint"}};
}

// What one hook plays for the layers it answers for: a camera shake, a particle burst and a sound.
struct PizzazzOnLayer {
    bool showLayers = true;
    std::string description = "New Pizzazz";
    std::vector<LayerSelector> targetLayers;
    bool shake = false;
    int shakeID = 0;
    bool emitParticles = false;
    int particleID = 0;
    EmissionSource emitFrom = EmissionSource::Self;
    Ref<SceneObject> transform;
    bool overrideTransform = false;
    glm::vec3 positionOffset{0};
    // Euler angles, degrees.
    glm::vec3 rotationOffset{0};
    float scaleMultiplier = 1;
    bool ignoreRotation = false;
    // Played on the audio controller's effect channels with the particles.
    AudioClipRef sound;
    float soundVolume = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("showLayers", showLayers);
        visit("description", description);
        visit("targetLayers", targetLayers);
        visit("shake", shake);
        visit("shakeID", shakeID);
        visit("emitParticles", emitParticles);
        visit("particleID", particleID);
        visit("emitFrom", emitFrom);
        visit("transform", transform);
        visit("overrideTransform", overrideTransform);
        visit("positionOffset", positionOffset);
        visit("rotationOffset", rotationOffset);
        visit("scaleMultiplier", scaleMultiplier);
        visit("ignoreRotation", ignoreRotation);
        visit("sound", sound);
        visit("soundVolume", soundVolume);
    }

    bool AnswersFor(int layer) const;
};

// An authored effect hook of a gameplay moment: the component that owns it calls DoPizzazz when the
// moment comes, and the hook plays what its author asked for on the other party's physics layer.
struct PizzazzOnEvent {
    bool enabled = false;
    bool allLayers = true;
    std::vector<PizzazzOnLayer> effects;
    PizzazzOnLayer allLayerEffects = AllLayersEntry();

    template <class Visitor> void Fields(Visitor& visit) {
        visit("enabled", enabled);
        visit("allLayers", allLayers);
        visit("effects", effects);
        visit("allLayerEffects", allLayerEffects);
    }

    // The entry that answers for `layer`: the all-layers one when allLayers is set, else the first listed
    // entry naming it; null when none does.
    const PizzazzOnLayer* EntryFor(int layer) const;

    static PizzazzOnLayer AllLayersEntry() {
        PizzazzOnLayer entry;
        entry.showLayers = false;
        return entry;
    }

    // Plays the hook on `controller` for a moment of `transform` with a party on physics layer `layer`.
    // `condition` false plays nothing; `position` and `rotation` (Euler degrees) are the contact's, or
    // zero when there is none. A disabled hook, one with no entry for the layer or no controller does
    // nothing.
    void DoPizzazz(ParticleController* controller, const Transform& transform, int layer,
                   bool condition = true, glm::vec3 position = glm::vec3(0),
                   glm::vec3 rotation = glm::vec3(0)) const;
};

} // namespace floorbound
