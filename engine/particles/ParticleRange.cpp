/*
 * Draws per-particle start values from ranges and reads those ranges from JSON content. Input that
 * is not a number or a pair of numbers goes to an error report and leaves the float range as it
 * was.
 */
#include "engine/particles/ParticleRange.h"

#include "engine/content/JsonFieldReader.h"
#include "engine/math/Random.h"

#include <nlohmann/json.hpp>

namespace floorbound {

float ParticleRange::Draw(Random& random) const {
    return IsConstant() ? min : random.Range(min, max);
}

glm::vec4 ParticleColourRange::Draw(Random& random) const {
    // One random value blends all four channels, so the result lies on the straight line between
    // the two colours: 0.25 from black to red gives a quarter red.
    return IsConstant() ? min : glm::mix(min, max, random.Value());
}

void ReadContentValue(const nlohmann::json& value, ParticleRange& member, ContentContext& context,
                      const std::string& fieldPath) {
    if (value.is_number()) {
        member = ParticleRange(value.get<float>());
        return;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        member = ParticleRange(value[0].get<float>(), value[1].get<float>());
        return;
    }
    detail::WrongType(context, fieldPath, "a number or [min, max]", value);
}

void ReadContentValue(const nlohmann::json& value, ParticleColourRange& member, ContentContext& context,
                      const std::string& fieldPath) {
    // Only a nested first element marks a pair; a flat [r, g, b, a] starts with a number and is
    // read below as a constant.
    if (value.is_array() && value.size() == 2 && value[0].is_array()) {
        glm::vec4 first(1);
        glm::vec4 second(1);
        ReadValue(value[0], first, context, fieldPath + "[0]");
        ReadValue(value[1], second, context, fieldPath + "[1]");
        member = ParticleColourRange(first, second);
        return;
    }
    glm::vec4 constant(1);
    ReadValue(value, constant, context, fieldPath);
    member = ParticleColourRange(constant);
}

} // namespace floorbound
