#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/levels/CustomSpawnSettings.h"
#include "game/numbers/MilestoneConfiguration.h"

#include <optional>
#include <vector>

namespace floorbound {

class LevelController;
class Random;
class SceneObject;

// Creates objects from templates at a spawn point: continuously, once, or in numbered waves, at a rate
// that grows with the level number along `multiplier`.
//
// Spawn loops run on game time and stand still while the time scale is 0. A wave loop counts down the
// shared `remaining` and spawns from the current `waveSettings`, so a loop that outlives its wave (the
// wave was ended early) goes on with the next wave, beside that wave's own loop.
class CustomSpawner : public GameBehaviour {
public:
    using Wave = CustomSpawnSettings::Wave;

    // Authored.
    CustomSpawnSettings settings;
    // Where objects appear; the spawner's own position when not set.
    Ref<SceneObject> spawnPoint;
    // Parent of spawned objects; the level fills in the room's root when it is not set.
    Ref<SceneObject> spawnParent;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("settings", settings);
        visit("spawnPoint", spawnPoint);
        visit("spawnParent", spawnParent);
    }

    // Run-time state.
    // The room's level controller, which hands itself over before it initialises the spawner.
    Ref<LevelController> level;
    // The spawn-rate curve, set by the concrete spawner at initialisation; 1 at every level until then.
    MilestoneConfiguration multiplier = Unscaled();
    // The wave being spawned; none before spawning starts.
    std::optional<Wave> waveSettings;
    // The wave number, counted from 0.
    Event<int> WaveStarted;
    Event<int> WaveEnded;
    int currentWave = -1;
    // Objects still to spawn in the current wave.
    int remaining = 0;
    // Spawned and not yet known to be dead, in spawn order.
    std::vector<Ref<SceneObject>> spawnedObjects;

    // Starts spawning when the settings say so; otherwise an authored listener calls StartSpawning.
    void OnInitialize() override;
    // Creates `amount` objects at once.
    virtual void SpawnObjects(int amount);
    // Creates one object chosen from the current wave's options (by their spawnProbability) and counts
    // it off `remaining`. The object made, or null when the spawner is gone or nothing could be made
    // (an authoring error, logged; the attempt still counts).
    virtual SceneObject* SpawnObject();

    void StartSpawning();
    // Only fills an empty parent.
    void SetSpawnParent(SceneObject& parent);
    void StartNewWave();
    // Raises WaveEnded, then starts the next wave if there is one.
    void EndWave();
    // Spawns per second of `wave` at the current level.
    float CalculateSpawnSpeed(const Wave& wave) const;

protected:
    // True once the spawner or its object has been destroyed.
    bool IsGone() const;

private:
    static MilestoneConfiguration Unscaled();

    void StartSpawnLoop();
    Routine SpawnLoop();
    // The level controller's current level; level 1 without one.
    int CurrentLevel() const;
    Random& SpawnRandom() const;
    SceneObject* CreateChosenObject();
};

} // namespace floorbound
