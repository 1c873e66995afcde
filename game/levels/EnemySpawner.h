#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/levels/CustomSpawner.h"

namespace floorbound {

class Enemy;

// An enemy nest: a spawner with a destructible body that the room counts as a living enemy. Every
// enemy it spawns joins the room; every enemy death in the room moves its waves on; the body's death
// stops it for good (enemies already out stay and must still be killed).
class EnemySpawner : public CustomSpawner {
public:
    // Authored.
    // The nest's body: an enemy that only takes hits and dies.
    Ref<Enemy> enemyDummy;

    template <class Visitor> void Fields(Visitor& visit) {
        CustomSpawner::Fields(visit);
        visit("enemyDummy", enemyDummy);
    }

    // Registers the body with the room, takes the spawn-rate curve of enemy scaling, may start
    // spawning, then follows the room's enemy deaths.
    void OnInitialize() override;
    // The spawned enemy joins the room.
    SceneObject* SpawnObject() override;
    // Every death in the room: the body's ends the nest (DummyDied); any other forgets the corpse if this
    // nest spawned it, and once none of the nest's spawned enemies lives the wave ends, even if it had
    // more to spawn.
    void ProgressWave(Enemy& corpse);
    // Stops every spawn loop and destroys the nest.
    void DummyDied();
};

} // namespace floorbound
