/*
 * Runs the upgrade marker from its drop to its clearing. ShowUpgradeArrow starts from ResetArrow,
 * lifts the object above its resting point and arms the trigger; OnTriggerEnter settles it and
 * starts the TakeOffer coroutine, which pauses the run, opens the panel, waits and ends in
 * HideUpgradeArrow. The `waiting` flag lets an offer be taken just once, and `takeRoutine` lets
 * ResetArrow cut a taking short, in which case OnArrowCleared is not raised.
 */
#include "game/upgrades/UpgradeArrow.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/effects/ParticleController.h"
#include "game/run/GameloopController.h"
#include "game/upgrades/UpgradeOfferScreen.h"

#include <nlohmann/json.hpp>

namespace floorbound {

namespace {

// StopAnimations finds the two tweens by these ids: the drop on this object, the squish on
// `arrow`.
constexpr std::string_view dropTweenId = "UpgradeArrow_Drop";
constexpr std::string_view squishTweenId = "UpgradeArrow_Squish";

} // namespace

void UpgradeArrow::Awake() {
    GetScene().onStateDump.AddListener(*this, [this](nlohmann::json& dump) {
        // Stays null while the arrow is hidden, so the key is in the dump either way.
        nlohmann::json state = nullptr;
        if (IsShown()) {
            const glm::vec3 position = Object().GetTransform().Position();
            state = {{"position", {position.x, position.y, position.z}}, {"waiting", waiting}};
        }
        dump["upgradeArrow"] = state;
    });
}

void UpgradeArrow::OnInitialize() {
    ResetArrow();
}

bool UpgradeArrow::IsShown() const {
    return arrow && arrow->ActiveSelf();
}

// Works at any stage, even halfway through TakeOffer: with the coroutine stopped, it can't go on
// to raise OnArrowCleared for an abandoned offer.
void UpgradeArrow::ResetArrow() {
    if (takeRoutine) {
        StopRoutine(takeRoutine);
        takeRoutine = {};
    }
    StopAnimations();
    waiting = false;
    if (arrow) {
        arrow->SetActive(false);
    }
    if (collider) {
        collider->SetEnabled(false);
    }
    if (upgradeIdleParticles) {
        upgradeIdleParticles->Stop();
    }
}

void UpgradeArrow::StopAnimations() {
    Tweens::Kill(Object(), dropTweenId);
    if (arrow) {
        Tweens::Kill(*arrow, squishTweenId);
    }
}

void UpgradeArrow::ShowUpgradeArrow(glm::vec3 gatePos) {
    ResetArrow();
    if (!arrow) {
        return;
    }
    if (upgradeIdleParticles) {
        upgradeIdleParticles->Play();
    }
    arrow->GetTransform().SetLocalScale(glm::vec3(1));
    const glm::vec3 back(0, 0, -1);
    // For a gate at z = 10 and the default distance of 4, the arrow rests at z = 6.
    restingPoint = gatePos + back * distanceFromGate;
    Object().GetTransform().SetPosition(restingPoint + glm::vec3(0, spawnHeight, 0));
    arrow->SetActive(true);
    if (collider) {
        collider->SetEnabled(true);
    }
    waiting = true;
    Tweens::Move(Object().GetTransform(), restingPoint, fallDuration)
        .SetEase(dropEase)
        .SetId(std::string(dropTweenId));
    // The default 0.2 gives (1.2, 0.8, 1.2), wider and flatter; the two yoyo loops go there and
    // back to 1.
    const glm::vec3 squashed = glm::vec3(1) + glm::vec3(squishScale, -squishScale, squishScale);
    Tweens::Scale(arrow->GetTransform(), squashed, squishDuration)
        .SetEase(squishEase)
        .SetDelay(squishDelay)
        .SetLoops(2, LoopType::Yoyo)
        .SetId(std::string(squishTweenId));
    showEffects.DoPizzazz(particleController.Get(), arrow->GetTransform(), -1, true, restingPoint);
}

void UpgradeArrow::OnTriggerEnter(Collider& other) {
    if (!waiting || other.Object().Layer() != characterLayer) {
        return;
    }
    waiting = false;
    if (collider) {
        collider->SetEnabled(false);
    }
    // The tweens stop before position and scale are set, or a running one would write over both.
    StopAnimations();
    // Taken while still falling: it lands at once rather than hang in the air while the run is paused.
    GetTransform().SetPosition(restingPoint);
    if (arrow) {
        arrow->GetTransform().SetLocalScale(glm::vec3(1));
    }
    if (upgradeIdleParticles) {
        upgradeIdleParticles->Stop();
    }
    takeRoutine = StartRoutine(TakeOffer());
}

Routine UpgradeArrow::TakeOffer() {
    // Paused before the panel opens: a panel with nothing to offer closes at once and resumes the run,
    // which a pause after it would undo for good.
    if (gameloopController) {
        gameloopController->Pause();
    }
    takeEffects.DoPizzazz(particleController.Get(), GetTransform(), characterLayer);
    if (offerScreen) {
        offerScreen->Open();
    }
    // Frame time stands at 0 while the panel pauses the run, so this runs out only after it closes.
    co_await WaitForScaledTime(delayUntilDoorsOpen);
    if (upgradeImpactParticles) {
        upgradeImpactParticles->Play();
    }
    // Stays 0 without an arrow or a tween of that id, so the gateway still gets its event.
    float clearingLength = 0;
    if (arrow) {
        Tweens::Restart(*arrow, clearArrowAnimation);
        if (const TweenHandle clearing = Tweens::Find(*arrow, clearArrowAnimation)) {
            clearingLength = clearing.TotalDuration();
        }
    }
    co_await Seconds(clearingLength);
    // Cleared before the event goes out: a listener calling ResetArrow would otherwise stop this
    // coroutine from within itself.
    takeRoutine = {};
    HideUpgradeArrow();
}

void UpgradeArrow::HideUpgradeArrow() {
    if (arrow) {
        arrow->SetActive(false);
    }
    if (collider) {
        collider->SetEnabled(false);
    }
    waiting = false;
    OnArrowCleared.Invoke();
}

} // namespace floorbound
