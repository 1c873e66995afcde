#include "game/enemies/BaseHealthBarSettings.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

int BaseHealthBarSettings::GetWidth(int health) const {
    const int span = width.max - width.min;
    // A rule whose range is a single width samples the curve at 0 rather than dividing by zero.
    const float sampleAt = span != 0 ? static_cast<float>(health) / static_cast<float>(span) : 0.0f;
    const float scaled = widthMultiplierCurve.Evaluate(sampleAt) * static_cast<float>(health);
    const float lowest = static_cast<float>(std::min(width.min, width.max));
    const float highest = static_cast<float>(std::max(width.min, width.max));
    return static_cast<int>(std::lround(std::clamp(scaled, lowest, highest)));
}

} // namespace floorbound
