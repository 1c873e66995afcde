#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/GameBehaviour.h"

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

    // Run-time state; replaced by the health-pack settings at initialisation. Units per second.
    float flySpeed = 5;
    // Seconds of free flight left.
    float flyTimer = 0;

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
