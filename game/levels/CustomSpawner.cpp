/*
 * Runs the three ways of spawning over one shared path. StartSpawning copies the wave to use into
 * `waveSettings`, then either creates the whole amount at once or starts SpawnLoop, which calls
 * SpawnObject at intervals. SpawnObject is virtual, so a derived spawner can finish each object
 * whichever way it was requested. Nothing here decides that a wave is over: EndWave has to be
 * called from outside the loop, and it moves on to the next wave.
 */
#include "game/levels/CustomSpawner.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/levels/LevelController.h"

#include <string>

namespace floorbound {

MilestoneConfiguration CustomSpawner::Unscaled() {
    MilestoneConfiguration curve;
    curve.baseValue = 1;
    return curve;
}

void CustomSpawner::OnInitialize() {
    if (settings.startSpawningImmediately) {
        StartSpawning();
    }
}

void CustomSpawner::StartSpawning() {
    switch (settings.spawnType) {
    case SpawnType::Continuous:
        // Must be set before the first spawn, since CreateChosenObject refuses to work without it.
        waveSettings = settings.spawnSettings;
        StartSpawnLoop();
        break;
    case SpawnType::OneOff:
        waveSettings = settings.spawnSettings;
        SpawnObjects(settings.spawnSettings.spawnAmount);
        break;
    case SpawnType::waves:
        StartNewWave();
        break;
    }
}

void CustomSpawner::SetSpawnParent(SceneObject& parent) {
    if (!spawnParent) {
        spawnParent = Ref<SceneObject>(parent);
    }
}

void CustomSpawner::StartNewWave() {
    // currentWave starts at -1, so the first call asks for wave 0. Past the last wave the state is
    // left untouched.
    const Wave* wave = settings.GetWave(currentWave + 1);
    if (!wave) {
        DevLog::LogError("{0}: settings.waves has no wave {1} to start", Object().Path(), currentWave + 1);
        return;
    }
    currentWave += 1;
    waveSettings = *wave;
    // Replaces whatever the previous wave had left. The number, settings and count are all in
    // place before the loop starts, because it reads them.
    remaining = wave->spawnAmount;
    StartSpawnLoop();
    WaveStarted.Invoke(currentWave);
    DevLog::Log("{0}: Started Wave {1}", Object().Name(), currentWave);
}

void CustomSpawner::EndWave() {
    DevLog::Log("{0}: Ended Wave {1}", Object().Name(), currentWave);
    // Raised before currentWave moves, so listeners get the number of the wave that ended.
    WaveEnded.Invoke(currentWave);
    // Checked here so that finishing the last wave is not logged as an error by StartNewWave. With
    // three waves, ending wave 1 starts wave 2, and ending wave 2 starts nothing.
    if (currentWave + 1 < static_cast<int>(settings.waves.size())) {
        StartNewWave();
    }
}

float CustomSpawner::CalculateSpawnSpeed(const Wave& wave) const {
    return wave.spawnSpeed * multiplier.GetMultiplierAtLevel(CurrentLevel());
}

void CustomSpawner::SpawnObjects(int amount) {
    for (int spawned = 0; spawned < amount; ++spawned) {
        SpawnObject();
    }
}

SceneObject* CustomSpawner::SpawnObject() {
    if (IsGone()) {
        return nullptr;
    }
    SceneObject* created = CreateChosenObject();
    if (created) {
        spawnedObjects.emplace_back(created);
    }
    // Failed attempts count as well; otherwise a wave with a broken template would keep its loop
    // running forever.
    remaining -= 1;
    return created;
}

bool CustomSpawner::IsGone() const {
    return IsDestroying() || Object().IsDestroying();
}

void CustomSpawner::StartSpawnLoop() {
    if (!IsGone()) {
        StartRoutine(SpawnLoop());
    }
}

Routine CustomSpawner::SpawnLoop() {
    // Continuous ignores `remaining`, which simply runs below zero there.
    while (remaining > 0 || settings.spawnType == SpawnType::Continuous) {
        co_await Until([this] { return GetTime().TimeScale() > 0; });
        SpawnObject();
        const Wave& wave =
            settings.spawnType == SpawnType::waves && waveSettings ? *waveSettings : settings.spawnSettings;
        // The speed is worked out again after each spawn, so a change of level or wave shows in
        // the next interval. A spawnSpeed of 2 with a multiplier of 1.5 gives 3 spawns per second,
        // a wait of a third of a second.
        co_await Seconds(1.0f / CalculateSpawnSpeed(wave));
    }
}

int CustomSpawner::CurrentLevel() const {
    return level ? level->currentLevel : 1;
}

Random& CustomSpawner::SpawnRandom() const {
    if (Random* shared = GetScene().Services().random) {
        return *shared;
    }
    // Only bare scenes (some tests) run without the shared source.
    static Random fallback;
    return fallback;
}

SceneObject* CustomSpawner::CreateChosenObject() {
    if (!waveSettings) {
        DevLog::LogError("{0}: asked to spawn before spawning started", Object().Path());
        return nullptr;
    }
    // Used only in the error messages, to name the authored field at fault.
    const std::string wavePath = settings.spawnType == SpawnType::waves
                                     ? "settings.waves[" + std::to_string(currentWave) + "]"
                                     : std::string("settings.spawnSettings");
    const int choice = ChooseSpawnOption(waveSettings->objects, SpawnRandom());
    if (choice < 0) {
        DevLog::LogError("{0}: {1}.objects: nothing to spawn (no options, or every spawnProbability is 0)",
                         Object().Path(), wavePath);
        return nullptr;
    }
    const SpawnOptions& option = waveSettings->objects[static_cast<std::size_t>(choice)];
    if (!option.objectTemplate) {
        DevLog::LogError("{0}: {1}.objects[{2}].template is not set", Object().Path(), wavePath, choice);
        return nullptr;
    }
    ContentLibrary* content = GetScene().Services().content;
    if (!content) {
        DevLog::LogError("{0}: no content library to build templates from", Object().Path());
        return nullptr;
    }
    const Transform& at = spawnPoint ? spawnPoint->GetTransform() : GetTransform();
    // Only the position comes from the spawn point; objects start with no rotation of their own,
    // however the point is turned.
    return content->Instantiate(GetScene(), *option.objectTemplate, at.Position(), glm::quat(1, 0, 0, 0),
                                spawnParent.Get());
}

} // namespace floorbound
