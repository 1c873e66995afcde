/*
 * Makes the random draw that decides whether a health pack drops.
 */
#include "game/economy/HealthPackSettings.h"

#include "engine/math/Random.h"

namespace floorbound {

bool HealthPackSettings::CanDropHealthPack(Random& random) const {
    return random.Range(0.0f, 1.0f) <= healthPackDropChance;
}

} // namespace floorbound
