#include "game/numbers/BigValue.h"

#include "engine/core/DevLog.h"
#include "engine/text/TextFormat.h"
#include "game/numbers/Exponent.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace floorbound {

namespace {

using Limits64 = std::numeric_limits<std::int64_t>;

// Exponents saturate instead of wrapping, so the largest value stays the largest when it is scaled.
std::int64_t AddExponents(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? Limits64::max() : Limits64::min();
    }
    return sum;
}

std::int64_t SubtractExponents(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? Limits64::max() : Limits64::min();
    }
    return difference;
}

double PowerOfTen(std::int64_t exponent) {
    return std::pow(10.0, static_cast<double>(exponent));
}

float ToSingle(double x) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (x > largest) {
        return std::numeric_limits<float>::infinity();
    }
    if (x < -largest) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(x);
}

template <class Integer> Integer TruncateTo(double x) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(x)) {
        return 0;
    }
    // -min is a power of two, so both bounds are exact doubles.
    if (x >= -static_cast<double>(Limits::min())) {
        return Limits::max();
    }
    if (x <= static_cast<double>(Limits::min()) - 1.0) {
        return Limits::min();
    }
    return static_cast<Integer>(x);
}

// Displays read the exponent as a 32-bit number; beyond that range it is held at the nearest end so
// that the largest values still show as beyond the table.
int DisplayExponent(std::int64_t exponent) {
    if (exponent > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (exponent < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(exponent);
}

std::int32_t HashHalves(std::uint64_t bits) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                     static_cast<std::uint32_t>(bits >> 32));
}

} // namespace

std::int32_t BigValue::_safety = 0;

void BigValue::CountStep() {
    ++_safety;
    if (_safety >= SafetyLimit) {
        DevLog::LogWarning("BigValue Safety triggered!");
    }
}

BigValue::BigValue(double x) {
    Value(x);
}

BigValue BigValue::MaxValue() {
    BigValue largest;
    largest.coreValue = 1;
    largest.coreExponent = Limits64::max();
    return largest;
}

double BigValue::Value() {
    Regenerate();
    return coreValue;
}

void BigValue::Value(double x) {
    coreValue = x;
    _safety = 0;
    // Zero is held at exponent 0; walking it down would spend the step limit on large exponents.
    if (coreValue == 0) {
        coreExponent = 0;
        return;
    }
    while (coreValue >= 1000 && _safety < SafetyLimit) {
        coreValue /= 1000;
        coreExponent = AddExponents(coreExponent, 3);
        CountStep();
    }
    // Only mantissas of at least 1000 move into the exponent, so negative numbers end whole at exponent 0.
    while (coreValue < 1 && coreExponent >= 3 && _safety < SafetyLimit) {
        coreValue *= 1000;
        coreExponent -= 3;
        CountStep();
    }
    while (coreExponent % 3 != 0 && _safety < SafetyLimit) {
        coreValue *= 10;
        coreExponent = AddExponents(coreExponent, -1);
        CountStep();
    }
    while (coreExponent < 0 && _safety < SafetyLimit) {
        coreValue /= 10;
        coreExponent += 1;
        CountStep();
    }
}

void BigValue::Regenerate() {
    _safety = 0;
    // At most two steps, unless the exponent is pinned at its lowest.
    while (coreExponent % 3 != 0 && _safety < SafetyLimit) {
        coreValue *= 10;
        coreExponent = AddExponents(coreExponent, -1);
        CountStep();
    }
}

void BigValue::SetValue(const BigValue& v) {
    coreValue = v.coreValue;
    coreExponent = v.coreExponent;
    Regenerate();
}

void BigValue::AddValue(const BigValue& v) {
    const bool thisIsHigh = coreExponent >= v.coreExponent;
    BigValue high = thisIsHigh ? *this : v;
    BigValue low = thisIsHigh ? v : *this;
    if (high.coreExponent != low.coreExponent) {
        _safety = 0;
        do {
            high.coreExponent -= 1;
            high.coreValue *= 10;
            CountStep();
        } while (high.coreExponent != low.coreExponent && _safety < SafetyLimit);
        // Beyond the step limit the low operand is scaled up the rest of the way instead, so that even a
        // large negative amount at exponent 0 is added at its own magnitude.
        if (high.coreExponent != low.coreExponent) {
            low.coreValue /= PowerOfTen(SubtractExponents(high.coreExponent, low.coreExponent));
        }
        coreExponent = high.coreExponent;
    }
    Value(low.coreValue + high.coreValue);
    _safety = 0;
    while (coreExponent % 3 != 0 && _safety < SafetyLimit) {
        coreValue *= 10;
        coreExponent = AddExponents(coreExponent, -1);
        CountStep();
    }
}

void BigValue::SubtractValue(const BigValue& v) {
    // v is brought to this value's exponent, never the reverse.
    BigValue aligned = v;
    if (aligned.coreExponent > coreExponent) {
        _safety = 0;
        while (aligned.coreExponent > coreExponent && _safety < SafetyLimit) {
            aligned.coreExponent -= 1;
            aligned.coreValue *= 10;
            CountStep();
        }
    }
    if (aligned.coreExponent < coreExponent) {
        _safety = 0;
        while (aligned.coreExponent < coreExponent && _safety < SafetyLimit) {
            aligned.coreExponent += 1;
            aligned.coreValue /= 10;
            CountStep();
        }
    }
    // Beyond the step limit the rest of the way is one scaling; without it a far larger v would be
    // subtracted at a hundred powers of ten below its size.
    if (aligned.coreExponent != coreExponent && aligned.coreValue != 0) {
        aligned.coreValue *= PowerOfTen(SubtractExponents(aligned.coreExponent, coreExponent));
    }
    coreValue -= aligned.coreValue;
    Regenerate();
    Value(coreValue);
}

void BigValue::MultiplyValue(const BigValue& v) {
    coreValue *= v.coreValue;
    coreExponent = AddExponents(coreExponent, v.coreExponent);
    Regenerate();
    Value(coreValue);
}

void BigValue::DivideValue(const BigValue& v) {
    if (v.coreValue != 0) {
        coreValue /= v.coreValue;
        coreExponent = SubtractExponents(coreExponent, v.coreExponent);
    }
    Regenerate();
    Value(coreValue);
}

BigValue BigValue::Scientific() const {
    BigValue scientific = *this;
    _safety = 0;
    while (scientific.coreValue >= 10 && _safety < SafetyLimit) {
        scientific.coreValue /= 10;
        scientific.coreExponent = AddExponents(scientific.coreExponent, 1);
        CountStep();
    }
    return scientific;
}

bool BigValue::Less(const BigValue& a, const BigValue& b) {
    if (a.coreExponent == b.coreExponent) {
        return a.coreValue < b.coreValue;
    }
    // Negative numbers sit at exponent 0 with mantissas below 10, so this order holds for them too.
    const BigValue left = a.Scientific();
    const BigValue right = b.Scientific();
    if (left.coreExponent != right.coreExponent) {
        return left.coreExponent < right.coreExponent;
    }
    return left.coreValue < right.coreValue;
}

int BigValue::CompareTo(const BigValue& other) const {
    if (*this < other) {
        return -1;
    }
    return coreValue != other.coreValue || coreExponent != other.coreExponent ? 1 : 0;
}

std::int32_t BigValue::GetHashCode() const {
    // -0 equals 0, so it hashes as 0.
    const double mantissa = coreValue == 0 ? 0.0 : coreValue;
    const std::uint32_t hash =
        static_cast<std::uint32_t>(HashHalves(std::bit_cast<std::uint64_t>(mantissa))) * 7u +
        static_cast<std::uint32_t>(HashHalves(static_cast<std::uint64_t>(coreExponent))) + 637u;
    return static_cast<std::int32_t>(hash);
}

BigValue BigValue::Min(const BigValue& a, const BigValue& b) {
    return a <= b ? a : b;
}

BigValue BigValue::Max(const BigValue& a, const BigValue& b) {
    return a >= b ? a : b;
}

BigValue BigValue::Pow(const BigValue& f, int p) {
    if (p == 0) {
        return BigValue(1);
    }
    BigValue result = f;
    const std::int64_t steps = std::abs(static_cast<std::int64_t>(p));
    for (std::int64_t step = 1; step < steps; ++step) {
        result.MultiplyValue(f);
    }
    if (p < 0) {
        BigValue inverse(1);
        inverse.DivideValue(result);
        return inverse;
    }
    return result;
}

BigValue BigValue::Lerp(const BigValue& a, const BigValue& b, float t) {
    if (t <= 0) {
        return a;
    }
    if (t >= 1) {
        return b;
    }
    return a + (b - a) * BigValue(t);
}

void BigValue::Ceil() {
    if (coreExponent == 0) {
        coreValue = std::ceil(coreValue);
    }
}

void BigValue::Floor() {
    if (coreExponent == 0) {
        coreValue = std::floor(coreValue);
    }
}

BigValue BigValue::Ceiled() const {
    BigValue ceiled = *this;
    ceiled.Ceil();
    return ceiled;
}

BigValue BigValue::Floored() const {
    BigValue floored = *this;
    floored.Floor();
    return floored;
}

float BigValue::ToFloat() const {
    return ToSingle(coreValue) * ToSingle(PowerOfTen(coreExponent));
}

double BigValue::ToDouble() const {
    return coreValue * PowerOfTen(coreExponent);
}

std::int32_t BigValue::ToInt() const {
    return TruncateTo<std::int32_t>(coreValue * PowerOfTen(coreExponent));
}

std::int64_t BigValue::ToLong() const {
    return TruncateTo<std::int64_t>(coreValue * PowerOfTen(coreExponent));
}

std::string BigValue::ValueString(const NumberFormat& numberFormat) const {
    const int exponent = DisplayExponent(coreExponent);
    if (exponent <= 0) {
        return Format(numberFormat, "{0:N0}", coreValue);
    }
    // Cut, not rounded: 1.239 thousand shows as 1.23K, never as more than it is.
    const double cut = std::trunc(coreValue * 100) / 100;
    return Format(numberFormat, "{0:F2}", cut) + std::string(Exponent::GetExponent(exponent).abbr);
}

std::string BigValue::ValueStringNonTruncated(int numbersBeforeTruncating,
                                              const NumberFormat& numberFormat) const {
    const int exponent = DisplayExponent(coreExponent);
    if (exponent <= 0) {
        return Format(numberFormat, "{0:N0}", coreValue);
    }
    if (exponent >= numbersBeforeTruncating) {
        return ValueString(numberFormat);
    }
    const float power = std::pow(10.0f, static_cast<float>(exponent));
    return Format(numberFormat, "{0:N0}", coreValue * static_cast<double>(power));
}

std::string BigValue::ValueStringDecimal(const NumberFormat& numberFormat) const {
    if (coreValue < 100 && coreExponent == 0) {
        return Format(numberFormat, "{0:F2}", coreValue);
    }
    return ValueString(numberFormat);
}

} // namespace floorbound
