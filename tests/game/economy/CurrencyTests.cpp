/*
 * Checks the rules that currencies share for gaining, spending and clearing, and what each kind
 * adds to them. A change goes through validity, then affordability for a spend, then the balance,
 * and last the report of its source or sink, and a refusal stops the chain at the step that
 * failed. Tables of cases run each rule on a new currency and compare the result, the balance, the
 * recorded steps or events, and the controller's stateDirty. The balance is often set directly
 * before Initialize, so that the setup itself marks nothing.
 */
#include "CurrencyWorld.h"

#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "game/economy/BigValueCurrency.h"
#include "game/economy/HardCurrency.h"
#include "game/economy/IntCurrency.h"
#include "game/economy/SoftCurrency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using testing::CurrencyWorld;

// Shows mantissa and exponent as stored, so two values of equal worth but different form give
// different text. Seventeen significant digits tell any two doubles apart, which is why 2499
// appears as 2.4990000000000001e3.
std::string Text(const BigValue& value) {
    std::ostringstream text;
    text << std::setprecision(17) << value.CoreValue() << "e" << value.CoreExponent();
    return text.str();
}

// A whole-number currency that notes each step the gain and spend rules take.
class RecordingCurrency : public IntCurrency {
public:
    // Mutable because IsValid and CanAfford are const and still have to note their step.
    mutable std::vector<std::string> steps;

    bool IsValid(int amount) const override {
        steps.push_back("IsValid");
        return IntCurrency::IsValid(amount);
    }
    bool CanAfford(int amount) const override {
        steps.push_back("CanAfford");
        return IntCurrency::CanAfford(amount);
    }
    void Add(int amount) override {
        steps.push_back("Add");
        IntCurrency::Add(amount);
    }
    void Remove(int amount) override {
        steps.push_back("Remove");
        IntCurrency::Remove(amount);
    }
    // Notes the step without calling the base, whose version only logs that tracking is not
    // implemented.
    void TrackSource(int, std::string_view source) override {
        steps.push_back("TrackSource " + std::string(source));
    }
    void TrackSink(int, std::string_view sink) override { steps.push_back("TrackSink " + std::string(sink)); }
};

TEST(Currency, GainAndSpendCheckValidityFirstAffordabilitySecondAndMarkTheRecordOnlyOnSuccess) {
    enum Operation { gain, spend };
    struct Case {
        const char* name;
        Operation operation;
        int amount;
        bool succeeds;
        int balanceAfter;
        std::vector<std::string> steps;
    };
    // Each case starts from a balance of 10, and the steps listed are the complete expected
    // sequence. A refused spend of 11 ends after CanAfford, so Remove is never reached and the
    // balance stays at 10.
    const Case cases[] = {
        {"gain of zero", gain, 0, false, 10, {"IsValid"}},
        {"gain of a negative amount", gain, -3, false, 10, {"IsValid"}},
        {"gain", gain, 5, true, 15, {"IsValid", "Add", "TrackSource run"}},
        // Affordable, yet refused before affordability is asked.
        {"spend of a negative amount", spend, -3, false, 10, {"IsValid"}},
        {"spend of zero", spend, 0, false, 10, {"IsValid"}},
        {"spend of more than the balance", spend, 11, false, 10, {"IsValid", "CanAfford"}},
        {"spend of the whole balance",
         spend,
         10,
         true,
         0,
         {"IsValid", "CanAfford", "Remove", "TrackSink shop"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CurrencyWorld world;
        RecordingCurrency currency;
        currency.currentValue = 10;
        // Binds the currency to the controller, without which a successful change would have no
        // record to mark.
        currency.Initialize(world.currencies);

        const bool result = testCase.operation == gain ? currency.Gain(testCase.amount, "run")
                                                       : currency.Spend(testCase.amount, "shop");

        EXPECT_EQ(result, testCase.succeeds);
        EXPECT_EQ(currency.Current(), testCase.balanceAfter);
        EXPECT_EQ(currency.steps, testCase.steps);
        EXPECT_EQ(world.currencies.stateDirty, testCase.succeeds);
    }
}

TEST(SoftCurrency, RefusalsChangeNothingAndSuccessesReportTheNewBalanceBeforeTheAmountSpent) {
    enum Operation { add, remove };
    struct Case {
        const char* name;
        BigValue balance;
        Operation operation;
        BigValue amount;
        bool succeeds;
        BigValue balanceAfter;
        std::vector<std::string> heard;
    };
    BigValue justOverBalance;
    // The next double above 1.5, so the amount exceeds the balance of 1.5e3 by the least a
    // mantissa can. An affordability check with a tolerance would let it pass.
    justOverBalance.CoreValue(std::nextafter(1.5, 2.0));
    justOverBalance.CoreExponent(3);
    // Amounts below a thousand have exponent 0 here, so these cases mix exponents: 1500 - 500 is
    // 1.5e3 less 500e0 and must come out as 1e3. An empty list of events means that a refusal is
    // silent.
    const Case cases[] = {
        {"add zero", 1500, add, 0, false, 1500, {}},
        {"add a negative amount", 1500, add, -1, false, 1500, {}},
        {"add across exponents", 1500, add, 999, true, 2499, {"changed 2.4990000000000001e3"}},
        {"remove zero", 1500, remove, 0, false, 1500, {}},
        {"remove a negative amount", 1500, remove, -1, false, 1500, {}},
        {"remove the balance plus the smallest step", 1500, remove, justOverBalance, false, 1500, {}},
        // A smaller mantissa at a larger exponent is still more than the balance.
        {"remove a thousand from fifty", 50, remove, 1000, false, 50, {}},
        {"remove the whole balance", 1500, remove, 1500, true, 0, {"changed 0e0", "spent 1.5e3"}},
        {"remove across exponents", 1500, remove, 500, true, 1000, {"changed 1e3", "spent 500e0"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CurrencyWorld world;
        SoftCurrency currency;
        currency.currentValue = testCase.balance;
        currency.Initialize(world.currencies);
        // Both listeners write to one list, which fixes their order as well: the change is heard
        // before the spend.
        std::vector<std::string> heard;
        currency.OnSoftCurrencyChanged.AddListener([&](BigValue value) {
            EXPECT_EQ(currency.Current(), value) << "the balance is in place before listeners hear of it";
            heard.push_back("changed " + Text(value));
        });
        currency.OnSoftCurrencySpent.AddListener(
            [&](BigValue value) { heard.push_back("spent " + Text(value)); });

        const bool result = testCase.operation == add ? currency.AddSoftCurrency(testCase.amount)
                                                      : currency.RemoveSoftCurrency(testCase.amount);

        EXPECT_EQ(result, testCase.succeeds);
        // Compared as text, because the result must match in mantissa and exponent and not only in
        // worth.
        EXPECT_EQ(Text(currency.Current()), Text(testCase.balanceAfter));
        EXPECT_EQ(heard, testCase.heard);
        EXPECT_EQ(world.currencies.stateDirty, testCase.succeeds);
    }
}

// The generic balances have no reports to make: a gain or spend still goes through, and the missing
// report is an error in the log, not a failure of the game.
template <class CurrencyType, class Amount>
void ExpectGainAndSpendGoThrough(Amount amount, bool reportsAreErrors) {
    // Not initialised with any controller, so gaining and spending must also work on a currency
    // that is bound to no record.
    CurrencyType currency;
    SCOPED_TRACE(currency.Name());
    DevLog::SetEnabled(true);
    ScopedLogCapture log;

    EXPECT_TRUE(currency.Gain(amount, "run"));
    EXPECT_TRUE(currency.Current() == amount);
    EXPECT_TRUE(currency.Spend(amount, "shop"));
    EXPECT_TRUE(currency.Current() == Amount{});

    std::vector<std::string> errors;
    for (const ScopedLogCapture::Entry& entry : log.Entries()) {
        // Messages of other levels are left out, so a currency may log them freely without failing
        // here.
        if (entry.level == LogLevel::error) {
            errors.push_back(entry.message);
        }
    }
    if (!reportsAreErrors) {
        EXPECT_TRUE(errors.empty());
        return;
    }
    // An assertion that ends the function, since the lines below index both entries. The gain
    // comes first, so its source is in errors[0] and the spend's sink in errors[1].
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(currency.Name() + ": TrackSource is not implemented"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find("\"run\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(currency.Name() + ": TrackSink is not implemented"), std::string::npos)
        << errors[1];
    EXPECT_NE(errors[1].find("\"shop\""), std::string::npos) << errors[1];
}

TEST(Currency, UnreportedSourcesAndSinksAreLoggedAsErrorsAndTheChangeStands) {
    ExpectGainAndSpendGoThrough<IntCurrency>(7, true);
    ExpectGainAndSpendGoThrough<BigValueCurrency>(BigValue(1500), true);
    ExpectGainAndSpendGoThrough<HardCurrency>(7, false);
    ExpectGainAndSpendGoThrough<SoftCurrency>(BigValue(1500), false);
}

// The second gain would bring 2147483646 + 5 to 2147483651, past the largest int of 2147483647. It
// still counts as a success, although only 1 of the 5 is added, and the full balance can then be
// spent down to 0.
TEST(HardCurrency, AHugeGainStopsAtTheLargestBalanceInsteadOfTurningNegative) {
    HardCurrency currency;
    constexpr int largest = std::numeric_limits<int>::max();
    EXPECT_TRUE(currency.Gain(largest - 1, "run"));
    EXPECT_TRUE(currency.Gain(5, "run"));
    EXPECT_EQ(currency.Current(), largest);
    EXPECT_TRUE(currency.Spend(largest, "shop"));
    EXPECT_EQ(currency.Current(), 0);
}

TEST(Currency, ClearZeroesTheBalanceAndMarksTheRecord) {
    CurrencyWorld world;
    world.currencies.Initialize(world.controller);
    world.currencies.SoftCurrency().AddSoftCurrency(1500);
    world.currencies.HardCurrency().Gain(3, "run");
    // Clears the flag that the two gains set, so the one seen at the end comes from clearing the
    // balances.
    world.currencies.SaveData();

    world.currencies.SoftCurrency().Clear();
    world.currencies.HardCurrency().Clear();
    EXPECT_TRUE(world.currencies.SoftCurrency().Current() == BigValue());
    EXPECT_EQ(world.currencies.HardCurrency().Current(), 0);
    EXPECT_TRUE(world.currencies.stateDirty) << "a cleared purse must not come back on the next load";
}

} // namespace
} // namespace floorbound
