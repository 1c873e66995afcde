/*
 * Finds the two keys around a time by binary search and blends their colours, which relies on the
 * time order that Sort establishes.
 */
#include "engine/particles/Gradient.h"

#include <algorithm>

namespace floorbound {

glm::vec4 Gradient::Evaluate(float time) const {
    if (keys.empty()) {
        return glm::vec4(1);
    }
    // Negated so that NaN also takes the first colour.
    if (!(time > keys.front().time)) {
        return keys.front().colour;
    }
    if (time >= keys.back().time) {
        return keys.back().colour;
    }
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float at, const GradientKey& key) { return at < key.time; });
    // Both neighbours exist because the ends returned above. With keys at 0, 0.5 and 1, time 0.6
    // blends the last two with weight 0.2.
    const GradientKey& next = *after;
    const GradientKey& previous = *(after - 1);
    const float span = next.time - previous.time;
    return glm::mix(previous.colour, next.colour, span > 0 ? (time - previous.time) / span : 1.0f);
}

void Gradient::Sort() {
    std::stable_sort(keys.begin(), keys.end(), [](const GradientKey& first, const GradientKey& second) {
        return first.time < second.time;
    });
}

} // namespace floorbound
