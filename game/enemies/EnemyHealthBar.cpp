/*
 * Keeps a bar's two fills in step with its enemy's health and places the bar over that enemy on
 * the canvas. OnHealthChanged sets the main fill at once and starts a routine that later copies it
 * to the trailing fill. LateUpdate moves the bar with its target and hides it once the target is
 * gone.
 */
#include "game/enemies/EnemyHealthBar.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/util/WorldTextPlacement.h"

namespace floorbound {

void EnemyHealthBar::SetHealthBarData(Ref<SceneObject> target, Ref<RectTransform> canvas) {
    objectToFollow = target;
    targetCanvas = canvas;
}

void EnemyHealthBar::OnHealthChanged(int health, int maxHealth) {
    if (health == maxHealth) {
        Hide();
        return;
    }
    // Comes before StartDelayedHealth, which starts no routine while the bar is inactive.
    Show();
    if (healthSlider && maxHealth != 0) {
        // Both values are cast first because integer division would turn 30 of 120 into 0 instead
        // of 0.25.
        healthSlider->fillAmount = static_cast<float>(health) / static_cast<float>(maxHealth);
    }
    StartDelayedHealth();
    Shake();
}

void EnemyHealthBar::SetHealthbarSize(glm::vec2 size) {
    if (rect) {
        rect->SetSizeDelta(size);
    }
}

void EnemyHealthBar::Shake() {
    SceneObject& shaken = shakeParent ? *shakeParent : Object();
    Tweens::Complete(shaken);
    Tweens::Restart(shaken, shakeID);
}

bool EnemyHealthBar::IsShown() const {
    return Object().ActiveSelf();
}

void EnemyHealthBar::Show() {
    Object().SetActive(true);
}

void EnemyHealthBar::Hide() {
    Object().SetActive(false);
}

void EnemyHealthBar::LateUpdate() {
    if (!objectToFollow) {
        Hide();
        return;
    }
    if (!targetCanvas || !healthBarBackground) {
        return;
    }
    glm::vec2 position;
    if (WorldToCanvasPosition(GetScene(), camera, objectToFollow->GetTransform().Position(),
                              targetCanvas->Size(), position)) {
        healthBarBackground->SetAnchoredPosition(position + offset);
    }
}

Routine EnemyHealthBar::DelayedHealth(float delay) {
    co_await Seconds(delay);
    // The fill is read after the wait: with a one-second delay and hits 0.4 seconds apart, the
    // first routine already copies the value left by both.
    if (delayedHealthSlider && healthSlider) {
        delayedHealthSlider->fillAmount = healthSlider->fillAmount;
    }
}

void EnemyHealthBar::StartDelayedHealth() {
    // A bar under a hidden interface cannot run routines; its trailing fill then waits for the next change.
    if (Object().ActiveInHierarchy()) {
        StartRoutine(DelayedHealth(delayedHealthDelay));
    }
}

} // namespace floorbound
