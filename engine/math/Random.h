#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace floorbound {

// The whole state of a random source; restoring it replays the same draws.
struct RandomState {
    std::uint64_t state = 0;
    std::uint64_t increment = 1;

    bool operator==(const RandomState&) const = default;
};

// A seedable random source (PCG32, XSH-RR output). Every draw is computed here from 32-bit integer
// steps and plain IEEE float arithmetic (no library distributions or trigonometry), so a seed gives the
// same draws on every platform and standard library, as long as the compiler does not fuse multiply-adds
// (g++ in ISO mode does not). The scene holds the shared one; a copy continues the sequence on its own.
class Random {
public:
    // The stream of the reference PCG32 seeding, used when Seed is given none.
    static constexpr std::uint64_t defaultStream = 0xda3e39cb94b95bdbULL;

    // A source seeded with 0.
    Random() { Seed(0); }
    explicit Random(std::uint64_t seed) { Seed(seed); }

    // Restarts the sequence; (seed, stream) pairs give independent sequences, as in the reference PCG32.
    void Seed(std::uint64_t seed, std::uint64_t stream = defaultStream);

    // 32 uniformly random bits; every other draw is built from these.
    std::uint32_t NextBits();
    // A float in [0, 1], both ends included (2^24 evenly spaced values).
    float Value();
    // A float in [a, b] (or [b, a] when a > b), both ends included.
    float Range(float a, float b);
    // A whole number in [a, b), upper end excluded; a when a == b (no draw is taken); when a > b, a
    // number in (b, a], so the lower end is the excluded one.
    int Range(int a, int b);
    // A point uniformly distributed in the unit disc (edge included).
    glm::vec2 InsideUnitCircle();
    // A direction uniformly distributed on the unit sphere (length 1).
    glm::vec3 OnUnitSphere();
    // A point uniformly distributed in the unit ball (surface included).
    glm::vec3 InsideUnitSphere();

    // The current state, to restore later (replays and tests).
    RandomState SaveState() const { return current; }
    // Continues from a saved state; the increment is forced odd, as the generator requires.
    void RestoreState(const RandomState& state);

private:
    // Uniform in [0, bound) without modulo bias; bound must not be 0.
    std::uint32_t Below(std::uint32_t bound);
    // A float in [-1, 1], both ends included.
    float SignedValue() { return 2.0f * Value() - 1.0f; }

    RandomState current;
};

} // namespace floorbound
