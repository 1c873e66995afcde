#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/economy/PermanentUpgradeType.h"
#include "game/ui/InterfaceLinks.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <vector>

namespace floorbound {

// The effect the menu character plays when a kind is bought.
struct UpgradeParticles {
    PermanentUpgradeType upgradeType = PermanentUpgradeType::Health;
    Ref<ParticleSystem> particles;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("upgradeType", upgradeType);
        visit("particles", particles);
    }
};

// The character on the main menu's turntable: dragging across it turns it about its up axis; a purchase
// makes it celebrate with the bought kind's particles.
class MainMenuPlayer : public UIGameBehaviour {
public:
    // Authored.
    Ref<Animator> playerAnimationController;
    // The turned figure.
    Ref<SceneObject> playerTransform;
    float rotationMultiplier = 0.1f;
    std::vector<UpgradeParticles> upgradeParticles;
    Ref<Canvas> canvas;
    // Where a press grabs the turntable (the character's part of the screen); anywhere when empty.
    Ref<RectTransform> dragArea;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("playerAnimationController", playerAnimationController);
        visit("playerTransform", playerTransform);
        visit("rotationMultiplier", rotationMultiplier);
        visit("upgradeParticles", upgradeParticles);
        visit("canvas", canvas);
        visit("dragArea", dragArea);
    }

    // Run-time state.
    glm::quat startRotation{1, 0, 0, 0};
    bool rotatingActive = false;
    glm::vec2 prevInputPosition{0, 0};
    std::map<PermanentUpgradeType, Ref<ParticleSystem>> particleCollection;
    // Handed by the component that initialises this one.
    InterfaceLinks links;

    void SelfAssign(UIController&) override {}
    // Builds the kind-to-emitter map; a kind listed twice is a content error.
    void Awake() override;
    void OnInitialize() override;
    void Update() override;

    void PlayCelebrationAnimation();
    void EmitUpgradeParticles(PermanentUpgradeType type);
    void ResetRotation();
    // Turns the figure as a pointer moving from `previous` to `current` (screen pixels) would.
    void Rotate(glm::vec2 previous, glm::vec2 current);

private:
    Transform* Figure() const;
    bool followingRuns = false;
    bool startRotationTaken = false;
};

} // namespace floorbound
