#pragma once

#include <glm/glm.hpp>

namespace floorbound {

// A marker on the floor that shows where an enemy will come down, as the enemies see it; the interface's
// ground indicator is one.
class LandingIndicator {
public:
    virtual ~LandingIndicator() = default;

    // Puts the marker on the floor under `position`, `radius` world units in radius, fading its opacity
    // from `initialAlpha` to `endAlpha` over `duration` seconds of game time.
    virtual void ShowIndicator(glm::vec3 position, float initialAlpha, float endAlpha, float duration,
                               float radius) = 0;
    // Stops a fade, then shows or hides the marker.
    virtual void SetActive(bool state) = 0;
};

} // namespace floorbound
