#pragma once

#include "engine/content/FieldRules.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Easing.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/effects/PizzazzOnEvent.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

class Collider;
class GameloopController;
class ParticleController;
class ParticleSystem;
class SceneObject;
class UpgradeOfferScreen;

// The marker of an upgrade offer: it drops in front of the room's gateway and squashes as it lands;
// when the character (physics layer 11) walks into its trigger the choice panel opens and the run
// pauses; once the run resumes it plays its clearing animation, and at the end of that it hides and
// the gateway opens. Lives on the object that carries its trigger.
class UpgradeArrow : public GameBehaviour {
public:
    static constexpr int characterLayer = 11;

    // Authored.
    float distanceFromGate = 4;
    float spawnHeight = 5;
    float fallDuration = 0.2f;
    Ease dropEase = Ease::OutExpo;
    float squishScale = 0.2f;
    float squishDuration = 0.2f;
    float squishDelay = 0.2f;
    Ease squishEase = Ease::InOutQuad;
    // Seconds of game time after the offer is taken: they run only once the panel is closed.
    float delayUntilDoorsOpen = 0.5f;
    // The tween id of the clearing animation on `arrow`; its end hides the arrow.
    std::string clearArrowAnimation = "ClearArrow_Scale";
    Ref<SceneObject> arrow;
    Ref<Collider> collider;
    Ref<ParticleSystem> upgradeIdleParticles;
    Ref<ParticleSystem> upgradeImpactParticles;
    // Played as the arrow drops in, and as it is taken and the choice panel opens.
    PizzazzOnEvent showEffects;
    PizzazzOnEvent takeEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("distanceFromGate", distanceFromGate);
        visit("spawnHeight", spawnHeight);
        visit("fallDuration", fallDuration, AtLeast(0));
        visit("dropEase", dropEase);
        visit("squishScale", squishScale);
        visit("squishDuration", squishDuration, AtLeast(0));
        visit("squishDelay", squishDelay, AtLeast(0));
        visit("squishEase", squishEase);
        visit("delayUntilDoorsOpen", delayUntilDoorsOpen, AtLeast(0));
        visit("clearArrowAnimation", clearArrowAnimation);
        visit("arrow", arrow, Required());
        visit("collider", collider, Required());
        visit("upgradeIdleParticles", upgradeIdleParticles);
        visit("upgradeImpactParticles", upgradeImpactParticles);
        visit("showEffects", showEffects);
        visit("takeEffects", takeEffects);
    }

    // Handed by the level controller before initialisation: the panel the arrow opens, the run loop it
    // pauses and what plays its effect hooks.
    Ref<UpgradeOfferScreen> offerScreen;
    Ref<GameloopController> gameloopController;
    Ref<ParticleController> particleController;

    // Run-time state.
    // Shown and not yet taken.
    bool waiting = false;
    // Where the arrow lands in front of the gateway.
    glm::vec3 restingPoint{0};
    // Raised when the arrow hides after its clearing animation: the gateway opens then.
    Event<> OnArrowCleared;

    // Reports the arrow in the state dump.
    void Awake() override;
    // Arrow hidden, trigger off.
    void OnInitialize() override;
    // Drops the arrow `distanceFromGate` in front of the gateway at `gatePos` and arms its trigger.
    void ShowUpgradeArrow(glm::vec3 gatePos);
    // Hides the arrow and raises OnArrowCleared; the end of the clearing animation.
    void HideUpgradeArrow();
    // Hides the arrow without opening anything: a new room or run begins.
    void ResetArrow();
    bool IsShown() const;

    void OnTriggerEnter(Collider& other) override;

private:
    Routine TakeOffer();
    void StopAnimations();

    RoutineHandle takeRoutine;
};

} // namespace floorbound
