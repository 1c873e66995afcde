#pragma once

#include "engine/content/ContentReferences.h"

#include <vector>

namespace floorbound {

class Random;

// One object a spawner may create, with its weight in the choice.
struct SpawnOptions {
    // Authored as "template", a keyword in C++.
    TemplateRef objectTemplate;
    // The option's share of the choice is its probability over the sum of the wave's probabilities, so
    // equal values (the default 100 everywhere) give a uniform choice. 0 or less: never chosen.
    int spawnProbability = 100;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("template", objectTemplate);
        visit("spawnProbability", spawnProbability);
    }
};

// The index of the option to create, drawn from `random` by spawnProbability; -1, without a draw, when
// no option has a probability above 0.
int ChooseSpawnOption(const std::vector<SpawnOptions>& options, Random& random);

} // namespace floorbound
