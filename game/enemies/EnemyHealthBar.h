#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/GameBehaviour.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

class Camera;
class SceneObject;

// A small bar over an enemy, handed out by the enemy health bar controller. It follows its enemy on
// screen and shows only once the enemy has been hurt; a trailing fill catches up a moment after each
// drop, and every drop shakes it.
class EnemyHealthBar : public GameBehaviour {
public:
    // Authored.
    // Canvas units from the followed point's screen position; replaced by the enemy's.
    glm::vec2 offset{0, 100};
    // Seconds before the trailing fill catches up.
    float delayedHealthDelay = 1;
    Ref<SceneObject> shakeParent;
    std::string shakeID = "Healthbar_Shake";
    // The bar's own rectangle (sized by the enemy), the one placed on screen, and the two fills.
    Ref<RectTransform> rect;
    Ref<RectTransform> healthBarBackground;
    Ref<Image> healthSlider;
    Ref<Image> delayedHealthSlider;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("offset", offset);
        visit("delayedHealthDelay", delayedHealthDelay);
        visit("shakeParent", shakeParent);
        visit("shakeID", shakeID);
        visit("rect", rect);
        visit("healthBarBackground", healthBarBackground);
        visit("healthSlider", healthSlider);
        visit("delayedHealthSlider", delayedHealthSlider);
    }

    // Run-time state.
    Ref<SceneObject> objectToFollow;
    Ref<RectTransform> targetCanvas;

    void OnInitialize() override {}
    // Follows `target` on the canvas rectangle `canvas`.
    virtual void SetHealthBarData(Ref<SceneObject> target, Ref<RectTransform> canvas);
    // Shown only while hurt: a change to full health hides the bar, any other sets the fill and shakes.
    virtual void OnHealthChanged(int health, int maxHealth);
    void SetOffset(glm::vec2 newOffset) { offset = newOffset; }
    // The bar rectangle's size in canvas units.
    void SetHealthbarSize(glm::vec2 size);
    // Finishes whatever still plays on the shake parent, then restarts the shake.
    void Shake();
    // Whether the bar is on screen.
    bool IsShown() const;
    void Show();
    void Hide();

    // Placed after the per-frame movement of enemies and camera, so the bar does not trail a frame.
    void LateUpdate() override;

protected:
    // Sets the trailing fill to the real fill's value once `delayedHealthDelay` seconds have passed.
    Routine DelayedHealth(float delay);
    void StartDelayedHealth();

private:
    Ref<Camera> camera;
};

} // namespace floorbound
