#pragma once

#include <cstdint>
#include <string_view>

namespace floorbound {

// Settings records of compound-interest growth. FORMULA is shown to authors next to the fields and
// states what Calculate computes; Body is the growth factor of one step.

// base × (1 + interestRate) ^ level.
class BasicCompoundInterestData {
public:
    static constexpr std::string_view FORMULA = "base * (1 + interestRate) ^ (level)";

    double base = 1;
    double interestRate = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("base", base);
        visit("interestRate", interestRate);
    }

    virtual ~BasicCompoundInterestData() = default;

    virtual double Body() const;
    virtual double Calculate(double level) const;
};

// Interest paid timesPerThing times per level: base × (1 + interestRate ÷ timesPerThing) ^ (timesPerThing
// × level).
class CompoundInterestData : public BasicCompoundInterestData {
public:
    static constexpr std::string_view FORMULA =
        "base * \n(1 + (interestRate / timesPerThing)) ^ (timesPerThing * level)";

    std::int32_t timesPerThing = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        BasicCompoundInterestData::Fields(visit);
        visit("timesPerThing", timesPerThing);
    }

    double Body() const override;
    double Calculate(double level) const override;
};

// As CompoundInterestData with the 1 of the growth factor authored as interestFloor.
class AdvCompoundInterestData : public CompoundInterestData {
public:
    static constexpr std::string_view FORMULA =
        "base * \n(interestFloor + (interestRate / timesPerThing)) ^ (timesPerThing * level)";

    double interestFloor = 1;

    template <class Visitor> void Fields(Visitor& visit) {
        CompoundInterestData::Fields(visit);
        visit("interestFloor", interestFloor);
    }

    double Body() const override;
    double Calculate(double level) const override;
};

} // namespace floorbound
