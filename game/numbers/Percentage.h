#pragma once

#include <cstdint>

namespace floorbound {

class Random;

// An authored chance, held as a fraction and read and written as a percentage of maxPercentage.
struct Percentage {
    std::int32_t maxPercentage = 100;
    float chance = 0.5f; // the probability as a fraction

    template <class Visitor> void Fields(Visitor& visit) {
        visit("maxPercentage", maxPercentage);
        visit("chance", chance);
    }

    Percentage() = default;
    // As setting Percent to v.
    explicit Percentage(std::int32_t v) { Percent(v); }

    // chance × maxPercentage, rounded halves to even.
    std::int32_t Percent() const;
    void Percent(std::int32_t v);

    // One unit draw u from the shared source: passes when u × 100 < chance × maxPercentage.
    bool Test(Random& random) const;
};

} // namespace floorbound
