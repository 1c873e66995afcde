#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/enemies/BaseHealthBarSettings.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace floorbound {

class Camera;
class SceneObject;

// The character's bar with its health as a number. It follows the character on screen, grows wider
// with the maximum health (the player width rule of the art settings), trails each change with a
// second fill and shakes when the character loses health.
class PlayerHealthBar : public UIGameBehaviour {
public:
    // Authored.
    // Canvas units from the character's screen position.
    glm::vec2 offset{0, 100};
    // The canvas rectangle; the one of the canvas the bar sits on when left empty.
    Ref<RectTransform> targetCanvas;
    float delayedHealthDelay = 1;
    Ref<SceneObject> shakeParent;
    std::string shakeID = "Healthbar_Shake";
    Ref<RectTransform> rect;
    Ref<Label> healthText;
    Ref<RectTransform> healthBarBackground;
    Ref<Image> healthSlider;
    Ref<Image> delayedHealthSlider;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("offset", offset);
        visit("targetCanvas", targetCanvas);
        visit("delayedHealthDelay", delayedHealthDelay);
        visit("shakeParent", shakeParent);
        visit("shakeID", shakeID);
        visit("rect", rect);
        visit("healthText", healthText);
        visit("healthBarBackground", healthBarBackground);
        visit("healthSlider", healthSlider);
        visit("delayedHealthSlider", delayedHealthSlider);
    }

    // Handed by the owner before initialisation, from the art settings: the bar's width for the
    // maximum health; none leaves the width as authored.
    std::optional<BaseHealthBarSettings> widthSettings;

    // Run-time state.
    Ref<SceneObject> objectToFollow;
    int previousHealth = 0;

    // Takes the canvas rectangle when none is authored.
    void OnInitialize() override;
    void SelfAssign(UIController&) override {}
    // Follows `target` (the character) on screen.
    void SetTarget(Ref<SceneObject> target);
    // Fill, number and width for the new health; shakes only on a loss that leaves the character hurt.
    void OnHealthChanged(int health, int maxHealth);
    void Shake();

    // Placed after the character and the camera have moved this frame.
    void LateUpdate() override;

private:
    Routine DelayedHealth(float delay);

    Ref<Camera> camera;
};

} // namespace floorbound
