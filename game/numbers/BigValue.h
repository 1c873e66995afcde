#pragma once

#include "engine/text/NumberFormat.h"

#include <cstdint>
#include <string>

namespace floorbound {

// The number type of currencies, rewards and costs: coreValue × 10^coreExponent, kept in a normal form
// that names a power of one thousand. With an exponent of 3 or more the mantissa lies in [1, 1000); at
// exponent 0 it is any number below 1000, so fractions, zero and every negative number, however large,
// live whole at exponent 0. Operations share one step counter: main thread only.
class BigValue {
public:
    // The stored form of a value: exactly these two, in this order.
    template <class Visitor> void Fields(Visitor& visit) {
        visit("coreValue", coreValue);
        visit("coreExponent", coreExponent);
    }

private:
    double coreValue = 0;
    std::int64_t coreExponent = 0;

    // Bounds every normalising loop at SafetyLimit steps; one counter for all values.
    static std::int32_t _safety;

public:
    // Zero.
    BigValue() = default;
    // The normalised value of x; whole numbers convert through the float.
    BigValue(double x);

    // The largest value: mantissa 1 at the largest exponent.
    static BigValue MaxValue();

    // The raw mantissa, read or written without normalising.
    double CoreValue() const { return coreValue; }
    void CoreValue(double mantissa) { coreValue = mantissa; }
    // The raw power of ten, read or written without normalising.
    std::int64_t CoreExponent() const { return coreExponent; }
    void CoreExponent(std::int64_t exponent) { coreExponent = exponent; }

    // Aligns the exponent to a multiple of 3 and returns the mantissa (not the whole number).
    double Value();
    // Replaces the mantissa and normalises from the current exponent: x on a value at exponent 6 makes
    // x million.
    void Value(double x);
    double value() { return Value(); }
    void value(double x) { Value(x); }

    // Copies v's mantissa and exponent, then aligns the exponent to a multiple of 3.
    void SetValue(const BigValue& v);

    // In-place arithmetic; v is left unchanged. Dividing by a zero mantissa leaves this value as it is.
    void AddValue(const BigValue& v);
    void SubtractValue(const BigValue& v);
    void MultiplyValue(const BigValue& v);
    void DivideValue(const BigValue& v);

    friend BigValue operator+(BigValue a, const BigValue& b) {
        a.AddValue(b);
        return a;
    }
    friend BigValue operator-(BigValue a, const BigValue& b) {
        a.SubtractValue(b);
        return a;
    }
    friend BigValue operator*(BigValue a, const BigValue& b) {
        a.MultiplyValue(b);
        return a;
    }
    friend BigValue operator/(BigValue a, const BigValue& b) {
        a.DivideValue(b);
        return a;
    }

    // Equal when mantissa and exponent are both equal (so 1000 at exponent 0 is not 1 at exponent 3).
    friend bool operator==(const BigValue& a, const BigValue& b) {
        return a.coreValue == b.coreValue && a.coreExponent == b.coreExponent;
    }
    // Orders by magnitude in scientific form, exponents first.
    friend bool operator<(const BigValue& a, const BigValue& b) { return Less(a, b); }
    friend bool operator>(const BigValue& a, const BigValue& b) { return Less(b, a); }
    friend bool operator<=(const BigValue& a, const BigValue& b) { return Less(a, b) || a == b; }
    friend bool operator>=(const BigValue& a, const BigValue& b) { return Less(b, a) || a == b; }

    bool Equals(const BigValue& other) const { return *this == other; }
    // -1 when this is less than other; otherwise 1 when mantissa or exponent differ, else 0.
    int CompareTo(const BigValue& other) const;
    // Equal values hash alike.
    std::int32_t GetHashCode() const;

    // a when a ≤ b, else b.
    static BigValue Min(const BigValue& a, const BigValue& b);
    // a when a ≥ b, else b.
    static BigValue Max(const BigValue& a, const BigValue& b);
    // f to the whole power p, by repeated multiplication (negative powers divide 1 by the result).
    static BigValue Pow(const BigValue& f, int p);
    // a at t ≤ 0, b at t ≥ 1, a + (b − a) × t in between.
    static BigValue Lerp(const BigValue& a, const BigValue& b, float t);

    // At exponent 0 the mantissa is rounded up (Ceil) or down (Floor) to a whole number; larger values
    // are whole already and stay as they are.
    void Ceil();
    void Floor();
    BigValue Ceiled() const;
    BigValue Floored() const;

    // The whole number in single precision (infinite beyond its range).
    float ToFloat() const;
    // The whole number in double precision (infinite beyond its range).
    double ToDouble() const;
    // The whole number truncated toward zero; out-of-range amounts give the nearest limit, NaN gives 0.
    std::int32_t ToInt() const;
    std::int64_t ToLong() const;

    // Up to exponent 0 the whole mantissa grouped ("-2,500"); beyond, the mantissa cut to two decimals
    // and the power's abbreviation ("1.23K"). Separators come from numberFormat, by default the device's.
    std::string ValueString(const NumberFormat& numberFormat = NumberFormat::FromCurrentLocale()) const;
    // Every digit, grouped, while the exponent is below numbersBeforeTruncating ("1,500"); ValueString
    // from there on.
    std::string
    ValueStringNonTruncated(int numbersBeforeTruncating,
                            const NumberFormat& numberFormat = NumberFormat::FromCurrentLocale()) const;
    // Two decimals for small amounts at exponent 0 ("12.50"), otherwise ValueString.
    std::string
    ValueStringDecimal(const NumberFormat& numberFormat = NumberFormat::FromCurrentLocale()) const;

private:
    static constexpr std::int32_t SafetyLimit = 100;

    // Counts one loop step; reaching the limit logs a warning.
    static void CountStep();
    static bool Less(const BigValue& a, const BigValue& b);
    // This value with its mantissa brought below 10 (within the step limit).
    BigValue Scientific() const;
    // Moves digits from the exponent into the mantissa until the exponent is a multiple of 3.
    void Regenerate();
};

} // namespace floorbound
