/*
 * Turns the menu's figure under a pointer drag and plays its purchase effects. Update follows the
 * pointer: a press inside the drag area starts a drag, and each later frame passes the movement
 * since the last one to Rotate. The rotation found at the first initialisation is kept and put
 * back at each run start.
 */
#include "game/ui/MainMenuPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/core/DevLog.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

namespace floorbound {

void MainMenuPlayer::Awake() {
    particleCollection.clear();
    for (const UpgradeParticles& entry : upgradeParticles) {
        // emplace leaves an existing key alone, so the first entry for a kind wins and the repeat
        // is only logged.
        if (!particleCollection.emplace(entry.upgradeType, entry.particles).second) {
            DevLog::LogError(
                "MainMenuPlayer on {0}: upgradeParticles lists {1} twice; the first entry is used",
                Object().Path(), EnumName(entry.upgradeType));
        }
    }
}

void MainMenuPlayer::OnInitialize() {
    if (!followingRuns && links.gameloopController) {
        links.gameloopController->OnRunStart.AddListener(*this, [this] { ResetRotation(); });
        followingRuns = true;
    }
    // Taken once: a restart must not adopt a rotation the player dragged to.
    if (!startRotationTaken) {
        if (const Transform* figure = Figure()) {
            startRotation = figure->LocalRotation();
            startRotationTaken = true;
        }
    }
}

void MainMenuPlayer::Update() {
    const Input* input = GetScene().Services().input;
    if (!input) {
        return;
    }
    if (input->PointerDown()) {
        const bool onCharacter = !dragArea || dragArea->ScreenRect().Contains(input->PointerPosition());
        if (onCharacter) {
            rotatingActive = true;
            // Starting from the press position makes the first frame's turn zero, so the figure
            // doesn't jump.
            prevInputPosition = input->PointerPosition();
        }
    } else if (input->PointerUp() || !input->PointerHeld()) {
        // The drag also ends when the pointer is merely no longer held, so a release that was not
        // seen cannot leave it running.
        rotatingActive = false;
    }
    if (rotatingActive) {
        Rotate(prevInputPosition, input->PointerPosition());
        prevInputPosition = input->PointerPosition();
    }
}

void MainMenuPlayer::Rotate(glm::vec2 previous, glm::vec2 current) {
    Transform* figure = Figure();
    if (!figure) {
        return;
    }
    const float scaleFactor = canvas ? canvas->ScaleFactor() : 1.0f;
    // Dividing by the canvas scale makes a drag turn the figure equally at different scales. From
    // x 300 to x 200 at scale 2 and multiplier 0.1 gives 100 / 2 * 0.1 = 5 degrees. A scale of
    // zero or less counts as 1.
    const float degrees =
        (previous.x - current.x) / (scaleFactor > 0 ? scaleFactor : 1.0f) * rotationMultiplier;
    // Multiplied on the right, so the turn is about the figure's own up axis even when it is
    // tilted.
    figure->SetLocalRotation(figure->LocalRotation() *
                             glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

void MainMenuPlayer::PlayCelebrationAnimation() {
    if (playerAnimationController) {
        playerAnimationController->Play("Celebration");
    }
}

void MainMenuPlayer::EmitUpgradeParticles(PermanentUpgradeType type) {
    const auto found = particleCollection.find(type);
    if (found != particleCollection.end() && found->second) {
        found->second->Play();
    }
}

void MainMenuPlayer::ResetRotation() {
    if (Transform* figure = Figure()) {
        // With no start rotation taken yet, this is the identity rotation.
        figure->SetLocalRotation(startRotation);
    }
}

Transform* MainMenuPlayer::Figure() const {
    return playerTransform ? &playerTransform->GetTransform() : nullptr;
}

} // namespace floorbound
