/*
 * Computes the level-dependent chance or shot threshold of a modifier and decides from it whether
 * the effect triggers.
 */
#include "game/combat/ProcBasedModifier.h"

#include "game/combat/ProjectileController.h"

#include <algorithm>

namespace floorbound {

float ProcBasedModifier::currentOccurence() const {
    if (!upgradeEveryLevel) {
        return baseOccurence;
    }
    // With base 0.5 and 0.05 per level, level 3 gives 0.6, and from level 11 on the chance stays
    // at 1.
    return std::clamp(baseOccurence + occurenceUpgrade * static_cast<float>(Level() - 1), 0.0f, 1.0f);
}

int ProcBasedModifier::currentShots() const {
    return upgradeEveryLevel ? baseEveryShots + upgradeEveryShots * (Level() - 1) : baseEveryShots;
}

bool ProcBasedModifier::isAvailable() {
    if (type == ProcType::Shots) {
        return currentShots() <= shotsTaken;
    }
    return Draws().Value() <= currentOccurence();
}

Random& ProcBasedModifier::Draws() {
    if (ProjectileController* stored = weapon.Get()) {
        return stored->RandomSource();
    }
    return ownDraws;
}

} // namespace floorbound
