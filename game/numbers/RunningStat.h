#pragma once

#include <cstdint>

namespace floorbound {

// A running mean and variance of pushed values (Welford's method: stable for values far from zero,
// without keeping the values).
struct RunningStat {
    std::int32_t n = 0; // values pushed
    double oldM = 0;    // mean before the last push
    double newM = 0;    // mean
    double oldS = 0;    // sum of squared differences before the last push
    double newS = 0;    // sum of squared differences from the mean

    template <class Visitor> void Fields(Visitor& visit) {
        visit("n", n);
        visit("oldM", oldM);
        visit("newM", newM);
        visit("oldS", oldS);
        visit("newS", newS);
    }

    void Push(double x);
    // Forgets every value; the next push starts afresh.
    void Clear() { n = 0; }
    std::int32_t NumDataValues() const { return n; }
    // 0 before any value.
    double Mean() const { return n > 0 ? newM : 0; }
    // The sample variance (divided by n − 1); 0 below two values.
    double Variance() const { return n > 1 ? newS / (n - 1) : 0; }
    double StandardDeviation() const;
};

} // namespace floorbound
