#pragma once

#include "engine/render/Material.h"

#include <string>

namespace floorbound {

// The flash of a body that was hit: enemies and the character use the same record.
struct OnHitSettings {
    // Shown on every renderer while the flash lasts.
    Material hitMaterial{{1, 1, 1, 1}, {0.8f, 0.8f, 0.8f}, false};
    // Seconds.
    float duration = 0.1f;
    // The health bar's authored shake, restarted on each flash.
    std::string healthbarAnimationID = "Healthbar_Shake";

    template <class Visitor> void Fields(Visitor& visit) {
        visit("hitMaterial", hitMaterial);
        visit("duration", duration);
        visit("healthbarAnimationID", healthbarAnimationID);
    }
};

} // namespace floorbound
