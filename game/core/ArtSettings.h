#pragma once

#include "engine/scene/Component.h"

namespace floorbound {

// Presentation settings. The records of camera shakes, enemy art, health bars, the character, projectiles,
// ragdolls and rewards are added here as each record type joins the game.
class ArtSettings : public Component {
public:
    // Currency amounts whose power-of-ten exponent is below this are shown with all their digits.
    int currencyTruncateLimit = 0;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("currencyTruncateLimit", currencyTruncateLimit);
    }
};

} // namespace floorbound
