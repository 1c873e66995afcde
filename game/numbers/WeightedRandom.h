#pragma once

#include <cstdint>
#include <vector>

namespace floorbound {

class Random;

// Draws an index with a probability proportional to its weight. Holds the shared random source it draws
// from, which must outlive it.
class WeightedRandom {
public:
    WeightedRandom(std::vector<std::int32_t> weights, Random& random);

    // Replaces the weights and their sum. A sum beyond the 32-bit range is held at its largest value
    // (and logged as an error), so the last weights lose some of their share.
    void SetNewWeights(std::vector<std::int32_t> newWeights);
    void SetNewRandom(Random& r) { _random = &r; }

    // Index i with probability weight(i) ÷ totalValue; weights of 0 never come out. -1, without a draw,
    // when the weights add up to 0 or less.
    int Next();

    std::int32_t totalValue = 0; // the sum of the weights

private:
    Random* _random;
    std::vector<std::int32_t> _weights;
};

} // namespace floorbound
