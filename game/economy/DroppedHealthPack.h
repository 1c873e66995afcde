#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/economy/HealthPackSettings.h"
#include "game/economy/PickupLevel.h"

#include <optional>

namespace floorbound {

class Collider;
class Rigidbody;

// A health pack: it jumps out of a dead enemy, flies freely for a moment, stops, then homes in on
// the character and heals it on contact.
class DroppedHealthPack : public GameBehaviour {
public:
    // Authored on the template: the pack's body and the trigger on this object that meets the character.
    Ref<Rigidbody> myBody;
    Ref<Collider> myTrigger;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("myBody", myBody);
        visit("myTrigger", myTrigger);
    }

    // Run-time state.
    // The level that dropped it; handed at initialisation.
    Ref<PickupLevel> level;
    // Handed at initialisation: the game's health-pack numbers (none keeps the pack's own), and the speed
    // scale of the pack's jump.
    std::optional<HealthPackSettings> settings;
    float explosionForce = 5;
    // Replaced by the health-pack settings at initialisation. Units per second.
    float flySpeed = 5;
    // Seconds of free flight left.
    float flyTimer = 0;

    // Stores the level and the settings, then initialises with `parent` (which runs OnInitialize).
    void Initialize(GameBehaviour& parent, Ref<PickupLevel> droppedIn, const HealthPackSettings* healthPacks,
                    float jumpForce);
    void OnInitialize() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Heals the character by the settings' fraction of its maximum health and removes the pack. Once.
    void TriggerHealOnPlayer();
    // Removes the pack without healing (a run that ended).
    void Dispose();
    bool IsUsed() const { return used; }

private:
    void StopFlying();

    bool used = false;
    bool homing = false;
    float healPercentage = 0;
};

} // namespace floorbound
