/*
 * Turns the general spawner into a nest of enemies that lasts as long as its body, `enemyDummy`.
 * Each spawned enemy is handed to the level controller, whose OnEnemyDied event brings deaths back
 * to ProgressWave. There the body's death destroys the nest, while other deaths shorten the list
 * of living spawns and end the wave once it is empty.
 */
#include "game/levels/EnemySpawner.h"

#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "game/economy/InternalUpgradeManager.h"
#include "game/enemies/Enemy.h"
#include "game/levels/LevelController.h"

#include <algorithm>

namespace floorbound {

void EnemySpawner::OnInitialize() {
    if (!level) {
        DevLog::LogError("{0}: a nest needs a level controller to spawn into", Object().Path());
        return;
    }
    if (enemyDummy) {
        level->AddAndInitializeEnemy(*enemyDummy);
    } else {
        DevLog::LogError("{0}: enemyDummy is not set: the nest cannot be destroyed", Object().Path());
    }
    // The body's own death list comes with the enemy kinds; until then its death is recognised among
    // the room's deaths (ProgressWave).
    if (const Ref<InternalUpgradeManager> scaling = level->internalUpgradeManager) {
        multiplier = scaling->GetUpgrade(InternalUpgradeID::EnemySpawnRate);
    } else {
        DevLog::LogError("{0}: no internal upgrade manager: the nest spawns at the same rate on every level",
                         Object().Path());
    }
    // Comes after the curve is set, because it may start spawning at once and the loop's first
    // interval already uses `multiplier`.
    CustomSpawner::OnInitialize();
    level->OnEnemyDied.AddListener(*this, [this](Enemy& corpse) { ProgressWave(corpse); });
}

SceneObject* EnemySpawner::SpawnObject() {
    SceneObject* created = CustomSpawner::SpawnObject();
    if (!created) {
        return nullptr;
    }
    Enemy* enemy = created->GetComponent<Enemy>();
    if (!enemy) {
        DevLog::LogError("{0}: spawned \"{1}\", which has no Enemy on its root", Object().Path(),
                         created->Name());
    } else if (level) {
        level->AddAndInitializeEnemy(*enemy);
    }
    return created;
}

void EnemySpawner::ProgressWave(Enemy& corpse) {
    if (IsGone()) {
        return;
    }
    // Tested first and returned from, as the body is not in spawnedObjects and its death must not
    // end a wave.
    if (&corpse == enemyDummy.Get()) {
        DummyDied();
        return;
    }
    std::erase_if(spawnedObjects,
                  [&corpse](const Ref<SceneObject>& spawned) { return spawned.Get() == &corpse.Object(); });
    // The list holds only what has been created so far. In a wave of three, killing the first
    // before the second appears ends the wave with two still to spawn.
    if (spawnedObjects.empty()) {
        EndWave();
    } else {
        DevLog::Log("{0}: {1} remaining", Object().Name(), spawnedObjects.size());
    }
}

void EnemySpawner::DummyDied() {
    StopAllRoutines();
    GetScene().Destroy(Object());
}

} // namespace floorbound
