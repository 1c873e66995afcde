#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

constexpr std::uint64_t multiplier = 6364136223846793005ULL;
// The largest 24-bit value: a float holds every integer up to it exactly, so Value() reaches 1 exactly.
constexpr std::uint32_t largestValueStep = (1u << 24) - 1;
// Directions are normalised from points of the ball; points this close to the centre lose precision.
constexpr float smallestDirectionLengthSquared = 1e-6f;

} // namespace

void Random::Seed(std::uint64_t seed, std::uint64_t stream) {
    current.state = 0;
    current.increment = (stream << 1u) | 1u;
    NextBits();
    current.state += seed;
    NextBits();
}

std::uint32_t Random::NextBits() {
    const std::uint64_t previous = current.state;
    current.state = previous * multiplier + current.increment;
    const auto shifted = static_cast<std::uint32_t>(((previous >> 18u) ^ previous) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(previous >> 59u);
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

float Random::Value() {
    return static_cast<float>(NextBits() >> 8) / static_cast<float>(largestValueStep);
}

float Random::Range(float a, float b) {
    const float t = Value();
    // This form gives exactly a at 0 and exactly b at 1; the clamp keeps rounding inside the range.
    const float value = (1.0f - t) * a + t * b;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    if (a == b) {
        return a;
    }
    // The span of two ints always fits 32 unsigned bits.
    if (a < b) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(a) - b);
    return static_cast<int>(static_cast<std::int64_t>(a) - Below(span));
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection from the square keeps the distribution uniform without platform trigonometry.
    while (true) {
        const glm::vec2 point(SignedValue(), SignedValue());
        if (point.x * point.x + point.y * point.y <= 1.0f) {
            return point;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    while (true) {
        const glm::vec3 point(SignedValue(), SignedValue(), SignedValue());
        const float lengthSquared = point.x * point.x + point.y * point.y + point.z * point.z;
        if (lengthSquared <= 1.0f && lengthSquared > smallestDirectionLengthSquared) {
            return point / std::sqrt(lengthSquared);
        }
    }
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        const glm::vec3 point(SignedValue(), SignedValue(), SignedValue());
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) {
            return point;
        }
    }
}

void Random::RestoreState(const RandomState& state) {
    current = state;
    current.increment |= 1u;
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Lemire's multiply-and-reject: the high half of a 64-bit product is uniform once the low half is
    // above (2^32 mod bound).
    std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextBits()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32u);
}

} // namespace floorbound
