#include "game/enemies/BossHealthBar.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/enemies/EnemyLevel.h"
#include "game/run/GameloopController.h"

#include <nlohmann/json.hpp>

namespace floorbound {

void BossHealthBar::Awake() {
    // Added before any boss of a room exists, so it runs first and a living boss overwrites it.
    GetScene().onStateDump.AddListener(*this, [](nlohmann::json& dump) { dump["boss"] = nullptr; });
}

void BossHealthBar::OnInitialize() {
    Hide();
    hiding = false;
    if (listenedLevel) {
        listenedLevel->EnemyDamaged().RemoveListener(damageListener);
    }
    if (listenedGameloop) {
        listenedGameloop->OnRunEnd.RemoveListener(runEndListener);
    }
    listenedLevel = levelController;
    listenedGameloop = gameloopController;
    if (listenedLevel) {
        damageListener =
            listenedLevel->EnemyDamaged().AddListener(*this, [this](int damage) { DamageDone(damage); });
    }
    if (listenedGameloop) {
        runEndListener = listenedGameloop->OnRunEnd.AddListener(*this, [this](bool) { Disable(); });
    }
}

void BossHealthBar::SetupHealthBar(int newMaxHealth) {
    maxHealth = newMaxHealth;
    currentHealth = newMaxHealth;
    hiding = false;
    // A HideAfter still waiting from an earlier exit would otherwise hide the new bar shortly
    // after it appears.
    StopAllRoutines();
    Show();
    OnHealthChanged(currentHealth, maxHealth);
    Tweens::Restart(Object(), showAnimation);
}

void BossHealthBar::DamageDone(int damage) {
    // Damage is subtracted while hidden too; the next SetupHealthBar overwrites the result.
    currentHealth -= damage;
    // Outside a boss level the bar is hidden and has no health to show.
    if (!IsShown()) {
        return;
    }
    OnHealthChanged(currentHealth, maxHealth);
}

void BossHealthBar::OnHealthChanged(int health, int newMaxHealth) {
    StartDelayedHealth();
    // A maximum of zero leaves the fill alone instead of dividing by it. Otherwise 150 of 600
    // fills 0.25.
    if (healthSlider && newMaxHealth != 0) {
        healthSlider->fillAmount = static_cast<float>(health) / static_cast<float>(newMaxHealth);
    }
    // The last hit can exceed the health left, so a negative value counts as empty.
    if (health <= 0) {
        Disable();
    }
}

void BossHealthBar::Disable() {
    // Damage still arriving while the bar leaves must not restart its exit and keep it on screen.
    if (!IsShown() || hiding) {
        return;
    }
    hiding = true;
    Tweens::Restart(Object(), hideAnimation);
    StopAllRoutines();
    if (Object().ActiveInHierarchy()) {
        StartRoutine(HideAfter(hideDuration));
    } else {
        Hide();
    }
}

Routine BossHealthBar::HideAfter(float seconds) {
    co_await Seconds(seconds);
    hiding = false;
    Hide();
}

} // namespace floorbound
