#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/UIGameBehaviour.h"
#include "game/enemies/EnemyHealthBarPool.h"

namespace floorbound {

class Enemy;
class EnemyHealthBar;
class GameloopController;

// Hands out the enemies' health bars from its pool and takes them back, on an enemy's death or all at
// once when the run ends.
class EnemyHealthBarController : public UIGameBehaviour {
public:
    // Authored.
    Ref<EnemyHealthBarPool> enemyHealthBarPool;
    // The canvas rectangle the bars are placed on; the one of the canvas the controller sits on when
    // left empty.
    Ref<RectTransform> enemyHealthBarCanvas;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("enemyHealthBarPool", enemyHealthBarPool);
        visit("enemyHealthBarCanvas", enemyHealthBarCanvas);
    }

    // Handed by the owner before initialisation; may be missing.
    Ref<GameloopController> gameloopController;

    // Initialises the pool (taking back every bar) and listens to the run's end; safe to run again.
    void OnInitialize() override;
    void SelfAssign(UIController&) override {}
    // A bar following `enemy`, hidden until the enemy is hurt; null when the pool cannot build one.
    EnemyHealthBar* CreateHealthBarForEnemy(Enemy& enemy);
    // Hides the bar and returns it to the pool.
    void RemoveEnemyHealthBar(EnemyHealthBar& bar);
    // Returns every handed-out bar to the pool.
    void ClearAll();

private:
    Ref<GameloopController> listenedGameloop;
    ListenerId runEndListener = 0;
};

} // namespace floorbound
