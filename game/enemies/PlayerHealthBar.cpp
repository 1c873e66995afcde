/*
 * Shows each reported health at once as fill, number and width, and lets a second fill catch up
 * after a delay. OnHealthChanged does this work and compares with previousHealth to decide on a
 * shake, while LateUpdate separately keeps the bar over its target.
 */
#include "game/enemies/PlayerHealthBar.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/util/WorldTextPlacement.h"

#include <string>

namespace floorbound {

void PlayerHealthBar::OnInitialize() {
    if (!targetCanvas) {
        targetCanvas = CanvasRectAbove(Object());
    }
}

void PlayerHealthBar::SetTarget(Ref<SceneObject> target) {
    objectToFollow = target;
}

void PlayerHealthBar::OnHealthChanged(int health, int maxHealth) {
    // A maximum of 0 would divide by zero, so the fill then stays as it was. The casts keep the
    // fraction: 30 of 100 gives 0.3, where integer division would give 0.
    if (healthSlider && maxHealth != 0) {
        healthSlider->fillAmount = static_cast<float>(health) / static_cast<float>(maxHealth);
    }
    if (Object().ActiveInHierarchy()) {
        StartRoutine(DelayedHealth(delayedHealthDelay));
    }
    if (healthText) {
        healthText->text = std::to_string(health);
    }
    if (rect && widthSettings) {
        rect->SetWidth(static_cast<float>(widthSettings->GetWidth(maxHealth)));
    }
    // previousHealth starts at 0, so the first report of a positive health does not shake the bar.
    if (health != maxHealth && health < previousHealth) {
        Shake();
    }
    previousHealth = health;
}

void PlayerHealthBar::Shake() {
    SceneObject& shaken = shakeParent ? *shakeParent : Object();
    Tweens::Complete(shaken);
    Tweens::Restart(shaken, shakeID);
}

void PlayerHealthBar::LateUpdate() {
    if (!objectToFollow || !targetCanvas || !healthBarBackground) {
        return;
    }
    glm::vec2 position;
    // When the conversion fails, position is not read and the bar keeps its last place.
    if (WorldToCanvasPosition(GetScene(), camera, objectToFollow->GetTransform().Position(),
                              targetCanvas->Size(), position)) {
        healthBarBackground->SetAnchoredPosition(position + offset);
    }
}

Routine PlayerHealthBar::DelayedHealth(float delay) {
    co_await Seconds(delay);
    if (delayedHealthSlider && healthSlider) {
        // Reads the fill as it is now, not as it was when the delay began: with a delay of 1
        // second and changes at 0 and 0.5, the copy at 1 already shows the second change.
        delayedHealthSlider->fillAmount = healthSlider->fillAmount;
    }
}

} // namespace floorbound
