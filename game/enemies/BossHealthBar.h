#pragma once

#include "engine/core/Event.h"
#include "game/enemies/EnemyHealthBar.h"

#include <string>

namespace floorbound {

class EnemyLevel;
class GameloopController;

// The boss level's large bar: the boss's total health, lowered by every damage any enemy of the level
// takes. It stays where it was authored, appears with its show animation and leaves with its hide
// animation once the health is gone or the run ends.
class BossHealthBar : public EnemyHealthBar {
public:
    // Authored.
    std::string showAnimation = "BossHealthBar_Show";
    std::string hideAnimation = "BossHealthBar_Hide";
    // Seconds between the hide animation's start and the bar leaving the screen.
    float hideDuration = 0.4f;

    template <class Visitor> void Fields(Visitor& visit) {
        EnemyHealthBar::Fields(visit);
        visit("showAnimation", showAnimation);
        visit("hideAnimation", hideAnimation);
        visit("hideDuration", hideDuration);
    }

    // Handed by the owner before initialisation; either may be missing.
    Ref<EnemyLevel> levelController;
    Ref<GameloopController> gameloopController;

    // Run-time state.
    int maxHealth = 0;
    int currentHealth = 0;

    // The state dump's "boss" is null unless a living boss fills it in.
    void Awake() override;
    // Hides the bar and listens to the level's enemy damage and the run's end; safe to run again.
    void OnInitialize() override;
    // A boss of `maxHealth` in total has arrived: full bar, shown with its animation.
    void SetupHealthBar(int newMaxHealth);
    void DamageDone(int damage);
    // Sets the fill without shaking; an empty bar leaves the screen.
    void OnHealthChanged(int health, int newMaxHealth) override;
    // Only while shown: plays the hide animation and hides the bar `hideDuration` seconds later.
    void Disable();

    // The boss bar does not follow anything.
    void LateUpdate() override {}

private:
    Routine HideAfter(float seconds);

    // Between the hide animation's start and the bar leaving the screen.
    bool hiding = false;

    // What OnInitialize listens to, so that running it again replaces the listeners instead of adding
    // more.
    Ref<EnemyLevel> listenedLevel;
    ListenerId damageListener = 0;
    Ref<GameloopController> listenedGameloop;
    ListenerId runEndListener = 0;
};

} // namespace floorbound
