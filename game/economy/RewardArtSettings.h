#pragma once

#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "game/effects/PizzazzOnEvent.h"
#include "game/numbers/BigValue.h"

#include <glm/glm.hpp>

namespace floorbound {

class DroppedCurrency;
class DroppedHealthPack;
class GameBehaviour;
class PickupLevel;
class SceneObject;
struct HealthPackSettings;

struct DroppedCurrencyRewardSetting {
    // A template whose root carries a DroppedCurrency.
    TemplateRef droppedCurrencyTemplate;
    // Played on the character for every coin collected.
    PizzazzOnEvent pickupEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("droppedCurrencyTemplate", droppedCurrencyTemplate);
        visit("pickupEffects", pickupEffects);
    }
};

struct DroppedHealthPackArtRewardSetting {
    // Speed scale of a new pack's jump.
    float explosionForce = 5;
    // A template whose root carries a DroppedHealthPack.
    TemplateRef droppedHealthPackTemplate;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("explosionForce", explosionForce);
        visit("droppedHealthPackTemplate", droppedHealthPackTemplate);
    }
};

// The two drop factories of a level (the art settings' `rewards`).
struct RewardArtSettings {
    DroppedCurrencyRewardSetting droppedCurrency;
    DroppedHealthPackArtRewardSetting droppedHealthPack;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("droppedCurrency", droppedCurrency);
        visit("droppedHealthPack", droppedHealthPack);
    }

    // A coin drop worth `amount` at `position` under `parent`, initialised by `dropper` and lying in
    // `level`; null (with the error logged) when the template is missing or carries no DroppedCurrency.
    DroppedCurrency* DropCurrencyReward(GameBehaviour& dropper, const Ref<PickupLevel>& level,
                                        glm::vec3 position, const BigValue& amount,
                                        SceneObject* parent) const;
    // A health pack at `position` under `parent`, with the game's health-pack numbers (none keeps the
    // pack's own), initialised as above; null (logged) as above.
    DroppedHealthPack* DropHealthPack(GameBehaviour& dropper, const Ref<PickupLevel>& level,
                                      const HealthPackSettings* healthPacks, glm::vec3 position,
                                      SceneObject* parent) const;
};

} // namespace floorbound
