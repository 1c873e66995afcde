#pragma once

#include "engine/math/Random.h"
#include "game/combat/Modifier.h"
#include "game/combat/ProcType.h"

namespace floorbound {

// Base of the modifiers that trigger a special effect by chance or every so many shots.
class ProcBasedModifier : public Modifier {
public:
    ProcType type = ProcType::Percentage;
    // Whether the level raises the chance (Percentage) or the shot count (Shots).
    bool upgradeEveryLevel = true;
    // Chance at level 1, and added per level above 1.
    float baseOccurence = 0.5f;
    float occurenceUpgrade = 0.05f;
    // Shots to wait at level 1, and added per level above 1.
    int baseEveryShots = 3;
    int upgradeEveryShots = 3;
    // Shots counted since the last trigger. Lives on the shared modifier object, so a new run goes on
    // counting where the last one stopped.
    int shotsTaken = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        Modifier::Fields(visit);
        visit("type", type);
        visit("upgradeEveryLevel", upgradeEveryLevel);
        visit("baseOccurence", baseOccurence);
        visit("occurenceUpgrade", occurenceUpgrade);
        visit("baseEveryShots", baseEveryShots);
        visit("upgradeEveryShots", upgradeEveryShots);
        visit("shotsTaken", shotsTaken);
    }

    float currentOccurence() const;
    int currentShots() const;
    // One decision: with Shots whether enough shots were counted, with Percentage a fresh draw.
    bool isAvailable();

protected:
    // The shared random source of the weapon's scene; a source of its own when not stored in a weapon.
    Random& Draws();

private:
    Random ownDraws;
};

} // namespace floorbound
