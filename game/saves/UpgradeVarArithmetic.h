#pragma once

#include <concepts>
#include <optional>
#include <type_traits>

// The arithmetic of the whole-number upgradeable variables: the power is exact and must fit the type;
// everything else wraps around, as two's-complement hardware does, instead of being undefined.
namespace floorbound::UpgradeVarArithmetic {

template <std::signed_integral Whole> Whole WrappingAdd(Whole a, Whole b) {
    using Unsigned = std::make_unsigned_t<Whole>;
    return static_cast<Whole>(static_cast<Unsigned>(static_cast<Unsigned>(a) + static_cast<Unsigned>(b)));
}

template <std::signed_integral Whole> Whole WrappingMultiply(Whole a, Whole b) {
    using Unsigned = std::make_unsigned_t<Whole>;
    return static_cast<Whole>(static_cast<Unsigned>(static_cast<Unsigned>(a) * static_cast<Unsigned>(b)));
}

// base to the power exponent, exactly; none when the result lies outside the type or the exponent is
// negative (a whole-number power has no whole-number result there). 0 to the power 0 is 1.
template <std::signed_integral Whole> std::optional<Whole> ExactPower(Whole base, int exponent) {
    if (exponent < 0) {
        return std::nullopt;
    }
    // Bases 0, 1 and -1 never leave the type, whatever the exponent; for any other base the loop
    // leaves the type within 64 steps.
    if (base == 0) {
        return exponent == 0 ? Whole{1} : Whole{0};
    }
    if (base == 1) {
        return Whole{1};
    }
    if (base == -1) {
        return exponent % 2 == 0 ? Whole{1} : Whole{-1};
    }
    Whole result = 1;
    for (int step = 0; step < exponent; ++step) {
        if (__builtin_mul_overflow(result, base, &result)) {
            return std::nullopt;
        }
    }
    return result;
}

} // namespace floorbound::UpgradeVarArithmetic
