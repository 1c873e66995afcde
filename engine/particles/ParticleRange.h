#pragma once

#include "engine/content/ContentLookup.h"

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace floorbound {

class Random;

// A value drawn for each new particle: a constant when both ends are equal, else uniform between them.
// Authored as a number or as [min, max].
struct ParticleRange {
    float min = 0;
    float max = 0;

    ParticleRange() = default;
    ParticleRange(float constant) : min(constant), max(constant) {}
    ParticleRange(float min, float max) : min(min), max(max) {}

    bool IsConstant() const { return min == max; }
    // A constant takes no draw from `random`, so adding one does not shift the draws of others.
    float Draw(Random& random) const;
};

// A colour drawn for each new particle: a constant, or a blend at a uniform point between two colours.
// Authored as [r, g, b, a] or as [[r, g, b, a], [r, g, b, a]]; components 0..1.
struct ParticleColourRange {
    glm::vec4 min{1, 1, 1, 1};
    glm::vec4 max{1, 1, 1, 1};

    ParticleColourRange() = default;
    ParticleColourRange(const glm::vec4& constant) : min(constant), max(constant) {}
    ParticleColourRange(const glm::vec4& min, const glm::vec4& max) : min(min), max(max) {}

    bool IsConstant() const { return min == max; }
    glm::vec4 Draw(Random& random) const;
};

void ReadContentValue(const nlohmann::json& value, ParticleRange& member, ContentContext& context,
                      const std::string& fieldPath);
void ReadContentValue(const nlohmann::json& value, ParticleColourRange& member, ContentContext& context,
                      const std::string& fieldPath);

} // namespace floorbound
