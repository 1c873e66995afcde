#include "engine/math/Curve.h"
#include "engine/math/Easing.h"
#include "engine/math/Random.h"
#include "engine/text/TextFormat.h"

#include <benchmark/benchmark.h>

namespace floorbound {
namespace {

// Particles evaluate size and colour curves once per particle per frame: thousands of calls a frame.
void CurveEvaluate(benchmark::State& state) {
    Curve curve{{Keyframe{0, 0, 0, 4}, Keyframe{0.25f, 1, 0, 0}, Keyframe{0.6f, 0.8f, -1, -1},
                 Keyframe{1, 0, -2, 0}}};
    float time = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.Evaluate(time));
        time = time < 1 ? time + 0.001f : 0;
    }
}
BENCHMARK(CurveEvaluate);

void EaseEvaluate(benchmark::State& state) {
    float time = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Evaluate(Ease::OutElastic, time));
        time = time < 1 ? time + 0.001f : 0;
    }
}
BENCHMARK(EaseEvaluate);

void RandomInsideUnitSphere(benchmark::State& state) {
    Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.InsideUnitSphere());
    }
}
BENCHMARK(RandomInsideUnitSphere);

// The interface rewrites counters and damage numbers every frame they change.
void FormatLabel(benchmark::State& state) {
    int coins = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format("{0:N0} coins, {1:F1}s", coins, 12.25f));
        ++coins;
    }
}
BENCHMARK(FormatLabel);

} // namespace
} // namespace floorbound
