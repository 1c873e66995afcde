#pragma once

#include <functional>

namespace floorbound {

// The cover over a change of screen, as the run sees it.
class ScreenFade {
public:
    virtual ~ScreenFade() = default;
    // Runs `action` once the screen is covered, with game time frozen until the cover is gone; at once
    // when the cover cannot be shown.
    virtual void RunBehindFade(std::function<void()> action) = 0;
};

} // namespace floorbound
