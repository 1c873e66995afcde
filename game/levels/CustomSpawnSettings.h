#pragma once

#include "engine/core/Fields.h"
#include "game/levels/SpawnOptions.h"

#include <array>
#include <vector>

namespace floorbound {

// Continuous: one object per interval until the spawner is destroyed. OneOff: the whole amount at once.
// waves: the listed waves in order, each one object per interval.
enum class SpawnType { Continuous = 0, OneOff = 1, waves = 2 };
constexpr auto EnumEntries(SpawnType) {
    return std::array{EnumEntry<SpawnType>{SpawnType::Continuous, "Continuous"},
                      EnumEntry<SpawnType>{SpawnType::OneOff, "OneOff"},
                      EnumEntry<SpawnType>{SpawnType::waves, "waves"}};
}

// What a spawner spawns, how fast and in which waves; authored inside each spawner.
struct CustomSpawnSettings {
    using SpawnOptions = floorbound::SpawnOptions;

    struct Wave {
        int spawnAmount = 1;
        // Spawns per second before the level multiplier.
        float spawnSpeed = 1;
        std::vector<SpawnOptions> objects;

        template <class Visitor> void Fields(Visitor& visit) {
            visit("spawnAmount", spawnAmount);
            visit("spawnSpeed", spawnSpeed);
            visit("objects", objects);
        }
    };

    // Off: an authored listener starts the spawner.
    bool startSpawningImmediately = true;
    SpawnType spawnType = SpawnType::Continuous;
    // The single wave of Continuous and OneOff.
    Wave spawnSettings;
    // The waves of `waves`, in order.
    std::vector<Wave> waves;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("startSpawningImmediately", startSpawningImmediately);
        visit("spawnType", spawnType);
        visit("spawnSettings", spawnSettings);
        visit("waves", waves);
    }

    // The wave at `index`, or null past the last one.
    const Wave* GetWave(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < waves.size()
                   ? &waves[static_cast<std::size_t>(index)]
                   : nullptr;
    }
};

} // namespace floorbound
