/*
 * Binds pooled health bars to enemies and takes them back. OnInitialize settles the canvas, the
 * pool and the run-end listener, which calls ClearAll. In between, CreateHealthBarForEnemy sets up
 * one bar and RemoveEnemyHealthBar returns one.
 */
#include "game/enemies/EnemyHealthBarController.h"

#include "engine/scene/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/run/GameloopController.h"
#include "game/util/WorldTextPlacement.h"

namespace floorbound {

void EnemyHealthBarController::OnInitialize() {
    if (!enemyHealthBarCanvas) {
        enemyHealthBarCanvas = CanvasRectAbove(Object());
    }
    if (enemyHealthBarPool && gameContext) {
        enemyHealthBarPool->Initialize(*this);
    }
    // The listener from an earlier call is dropped first, so a repeated initialisation does not
    // leave two of them, or one on a gameloop since replaced.
    if (listenedGameloop) {
        listenedGameloop->OnRunEnd.RemoveListener(runEndListener);
    }
    listenedGameloop = gameloopController;
    if (listenedGameloop) {
        runEndListener = listenedGameloop->OnRunEnd.AddListener(*this, [this](bool) { ClearAll(); });
    }
}

EnemyHealthBar* EnemyHealthBarController::CreateHealthBarForEnemy(Enemy& enemy) {
    if (!enemyHealthBarPool) {
        return nullptr;
    }
    EnemyHealthBar* bar = enemyHealthBarPool->Activate();
    if (!bar) {
        return nullptr;
    }
    if (gameContext) {
        bar->Initialize(*this);
    }
    Transform& transform = bar->GetTransform();
    transform.SetParent(&GetTransform(), false);
    // A reused bar may still carry the scale and position of its last use.
    transform.SetLocalScale(glm::vec3(1));
    transform.SetLocalPosition(glm::vec3(0));
    bar->Show();
    bar->SetHealthBarData(Ref<SceneObject>(enemy.Object()), enemyHealthBarCanvas);
    // Passing the current health twice makes both values equal, such as 40 of 40, so
    // OnHealthChanged hides the bar that Show has just switched on.
    bar->OnHealthChanged(enemy.health, enemy.health);
    bar->SetOffset(enemy.healthBarOffset);
    bar->SetHealthbarSize(enemy.healthBarSize);
    return bar;
}

void EnemyHealthBarController::RemoveEnemyHealthBar(EnemyHealthBar& bar) {
    bar.Hide();
    if (enemyHealthBarPool) {
        enemyHealthBarPool->Deactivate(bar, true);
    }
}

void EnemyHealthBarController::ClearAll() {
    if (enemyHealthBarPool) {
        enemyHealthBarPool->ClearActive();
    }
}

} // namespace floorbound
