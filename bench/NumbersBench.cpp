#include "engine/text/NumberFormat.h"
#include "game/numbers/BigValue.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace floorbound {
namespace {

// Each BigValue loop has a twin on double doing the same arithmetic on the same amounts; their ratio is
// what the big-number type costs the economy's per-frame sums and comparisons.

constexpr std::size_t amountCount = 1024;

// Coin-sized to price-sized amounts spread over several powers of one thousand.
template <class Number> std::array<Number, amountCount> Amounts() {
    std::array<Number, amountCount> amounts{};
    double amount = 3.5;
    for (auto& entry : amounts) {
        entry = Number(amount);
        amount = amount < 1e12 ? amount * 1.37 : 3.5;
    }
    return amounts;
}

// Factors close to 1, so a running product stays finite as a double.
template <class Number> std::array<Number, amountCount> Factors() {
    std::array<Number, amountCount> factors{};
    for (std::size_t index = 0; index < amountCount; ++index) {
        factors[index] = Number(index % 2 == 0 ? 1.0009765625 : 0.9990234375);
    }
    return factors;
}

template <class Number> void Add(benchmark::State& state) {
    const auto amounts = Amounts<Number>();
    Number sum(0);
    std::size_t index = 0;
    for (auto _ : state) {
        sum = sum + amounts[index];
        index = (index + 1) % amountCount;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Add<BigValue>)->Name("BigValueAdd");
BENCHMARK(Add<double>)->Name("DoubleAdd");

template <class Number> void Multiply(benchmark::State& state) {
    const auto factors = Factors<Number>();
    Number product(1500);
    std::size_t index = 0;
    for (auto _ : state) {
        product = product * factors[index];
        index = (index + 1) % amountCount;
        benchmark::DoNotOptimize(product);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Multiply<BigValue>)->Name("BigValueMultiply");
BENCHMARK(Multiply<double>)->Name("DoubleMultiply");

// Amounts eleven apart differ in exponent about half the time, so both comparison paths run.
template <class Number> void Compare(benchmark::State& state) {
    const auto amounts = Amounts<Number>();
    std::size_t index = 0;
    int less = 0;
    for (auto _ : state) {
        less += amounts[index] < amounts[(index + 11) % amountCount] ? 1 : 0;
        index = (index + 1) % amountCount;
        benchmark::DoNotOptimize(less);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Compare<BigValue>)->Name("BigValueCompare");
BENCHMARK(Compare<double>)->Name("DoubleCompare");

// The heads-up display rewrites the purse whenever it changes.
void BigValueValueString(benchmark::State& state) {
    const auto amounts = Amounts<BigValue>();
    const NumberFormat format = NumberFormat::Invariant();
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amounts[index].ValueString(format));
        index = (index + 1) % amountCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BigValueValueString);

// The same through the device's number format, read from the locale on every call.
void BigValueValueStringDeviceFormat(benchmark::State& state) {
    const auto amounts = Amounts<BigValue>();
    std::size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(amounts[index].ValueString());
        index = (index + 1) % amountCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BigValueValueStringDeviceFormat);

} // namespace
} // namespace floorbound
