/*
 * Runs a CurrencyController against a save store in memory and compares what it writes, reads back
 * and shows in the state dump. The path is the same in most tests: fill or leave the store,
 * Initialize, change a balance, SaveData, then look at the stored XML. The flag stateDirty links
 * the steps, since a changed balance sets it and SaveData clears it. That works only while the
 * balances are bound to their controller, so loaded and replaced balances are checked for it too.
 */
#include "CurrencyWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace floorbound {
namespace {

using testing::CurrencyWorld;

// Compared as whole bytes, so the leading byte order mark, the tabs, the bare newlines and the
// lack of a newline at the end are all part of the format. The two soft currency events appear as
// empty elements, and a change to any of this makes the test fail.
constexpr std::string_view freshPurseXml = "\xEF\xBB\xBF<CurrencyState>\n"
                                           "\t<softCurrency>\n"
                                           "\t\t<currentValue>\n"
                                           "\t\t\t<coreValue>0</coreValue>\n"
                                           "\t\t\t<coreExponent>0</coreExponent>\n"
                                           "\t\t</currentValue>\n"
                                           "\t\t<OnSoftCurrencyChanged />\n"
                                           "\t\t<OnSoftCurrencySpent />\n"
                                           "\t</softCurrency>\n"
                                           "\t<hardCurrency>\n"
                                           "\t\t<currentValue>0</currentValue>\n"
                                           "\t</hardCurrency>\n"
                                           "</CurrencyState>";

// The purse after gains of 1000 and 500: 1500 is written as 1.5 with exponent 3, while the hard
// balance of 7 is a plain whole number. It serves both as expected output and as input for the
// loading tests.
constexpr std::string_view thousandAndAHalfXml = "\xEF\xBB\xBF<CurrencyState>\n"
                                                 "\t<softCurrency>\n"
                                                 "\t\t<currentValue>\n"
                                                 "\t\t\t<coreValue>1.5</coreValue>\n"
                                                 "\t\t\t<coreExponent>3</coreExponent>\n"
                                                 "\t\t</currentValue>\n"
                                                 "\t\t<OnSoftCurrencyChanged />\n"
                                                 "\t\t<OnSoftCurrencySpent />\n"
                                                 "\t</softCurrency>\n"
                                                 "\t<hardCurrency>\n"
                                                 "\t\t<currentValue>7</currentValue>\n"
                                                 "\t</hardCurrency>\n"
                                                 "</CurrencyState>";

TEST(CurrencyController, SavesItsPurseAsRecordXmlByteForByte) {
    struct Case {
        const char* name;
        std::function<void(CurrencyController&)> play;
        std::string_view xml;
    };
    const Case cases[] = {
        {"a fresh game", [](CurrencyController&) {}, freshPurseXml},
        {"after gains",
         [](CurrencyController& currencies) {
             currencies.SoftCurrency().AddSoftCurrency(1000);
             currencies.SoftCurrency().AddSoftCurrency(500);
             currencies.HardCurrency().Gain(7, "ignore");
         },
         thousandAndAHalfXml},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new world for each case gives it an empty store, so the key can be present only if
        // this case wrote it.
        CurrencyWorld world;
        world.currencies.Initialize(world.controller);
        testCase.play(world.currencies);
        EXPECT_FALSE(world.saveGame.HasKey("CurrencyManager")) << "written only when the game saves";
        world.currencies.SaveData();
        EXPECT_EQ(world.StoredXml(), testCase.xml);
        EXPECT_FALSE(world.currencies.stateDirty);
    }
}

TEST(CurrencyController, AStoredPurseOfOneAndAHalfThousandReadsBackBoundToTheController) {
    CurrencyWorld world;
    world.StoreXml(thousandAndAHalfXml);

    world.currencies.Initialize(world.controller);
    const BigValue& coins = world.currencies.SoftCurrency().Current();
    // An exact comparison is right here, because 1.5 has an exact binary form and nothing may be
    // lost in reading it.
    EXPECT_EQ(coins.CoreValue(), 1.5);
    EXPECT_EQ(coins.CoreExponent(), 3);
    EXPECT_TRUE(coins == BigValue(1500));
    EXPECT_EQ(world.currencies.HardCurrency().Current(), 7);
    EXPECT_FALSE(world.currencies.stateDirty) << "a stored record loads clean";

    // The loaded balances mark this controller, so a spend reaches the next save and the next launch.
    EXPECT_TRUE(world.currencies.SoftCurrency().RemoveSoftCurrency(500));
    EXPECT_TRUE(world.currencies.stateDirty);
    world.currencies.SaveData();
    // A second controller on the same store stands in for the next launch. It shares no balances
    // with the first, so the 1000 left from 1500 - 500 can reach it only through the saved record.
    CurrencyController& nextLaunch = world.AddCurrencies();
    nextLaunch.Initialize(world.controller);
    EXPECT_TRUE(nextLaunch.SoftCurrency().Current() == BigValue(1000));
    EXPECT_EQ(nextLaunch.HardCurrency().Current(), 7);
}

TEST(CurrencyController, ADamagedRecordGivesAFreshPurseThatReplacesItAtTheNextSave) {
    struct Case {
        const char* name;
        std::string_view xml;
    };
    const Case cases[] = {
        {"not well-formed", "\xEF\xBB\xBF<CurrencyState>\n\t<softCurrency>\n\t\t<currentValue>"},
        {"a mantissa that is not a number",
         "<CurrencyState><softCurrency><currentValue><coreValue>lots</coreValue>"
         "<coreExponent>3</coreExponent></currentValue></softCurrency></CurrencyState>"},
        {"a balance beyond 32 bits", "<CurrencyState><hardCurrency><currentValue>4294967296</currentValue></"
                                     "hardCurrency></CurrencyState>"},
        {"another record", "<PlayerState><exampleData>5</exampleData></PlayerState>"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CurrencyWorld world;
        world.StoreXml(testCase.xml);
        // Taken in its stored Base64 form, so the later comparison shows that Initialize left the
        // text itself untouched.
        const std::string damaged = world.saveGame.GetString("CurrencyManager", "");

        world.currencies.Initialize(world.controller);
        EXPECT_TRUE(world.currencies.SoftCurrency().Current() == BigValue());
        EXPECT_EQ(world.currencies.HardCurrency().Current(), 0);
        // The flag is what tells a refused record from one that was misread. 4294967296 is 2 to
        // the power of 32, and cut to 32 bits it would be 0, the same balance as a fresh purse,
        // but such a load would leave the flag false.
        EXPECT_TRUE(world.currencies.stateDirty);
        EXPECT_EQ(world.saveGame.GetString("CurrencyManager", ""), damaged) << "kept until the next save";

        world.currencies.SaveData();
        EXPECT_EQ(world.StoredXml(), freshPurseXml);
    }

    CurrencyWorld world;
    // Written straight to the store, because StoreXml would encode the text and turn it into valid
    // Base64. This covers failure in the decoding step, before there is any XML to parse.
    world.saveGame.SetString("CurrencyManager", "%%% not Base64");
    world.currencies.Initialize(world.controller);
    EXPECT_TRUE(world.currencies.SoftCurrency().Current() == BigValue());
    EXPECT_TRUE(world.currencies.stateDirty);
}

TEST(CurrencyController, ReplacedBalancesAreBoundToTheController) {
    struct Case {
        const char* name;
        std::function<void(CurrencyController&)> replace;
    };
    const Case cases[] = {
        {"soft currency", [](CurrencyController& currencies) { currencies.SetSoftCurrency(SoftCurrency{}); }},
        {"hard currency", [](CurrencyController& currencies) { currencies.SetHardCurrency(HardCurrency{}); }},
        {"whole record", [](CurrencyController& currencies) { currencies.SetState(CurrencyState{}); }},
        {"new state", [](CurrencyController& currencies) { currencies.CreateNewState(); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CurrencyWorld world;
        world.currencies.Initialize(world.controller);
        // Clears the flag first, so that the true expected after the replacement can come only
        // from the replacement itself.
        world.currencies.SaveData();

        testCase.replace(world.currencies);
        EXPECT_TRUE(world.currencies.stateDirty);
        // Saving between the steps resets the flag each time. Without it, the mark left by the
        // replacement or by the soft gain would hide a balance that is not bound to the
        // controller.
        world.currencies.SaveData();

        EXPECT_TRUE(world.currencies.SoftCurrency().AddSoftCurrency(1));
        EXPECT_TRUE(world.currencies.stateDirty) << "the new soft balance marks the record";
        world.currencies.SaveData();
        EXPECT_TRUE(world.currencies.HardCurrency().Gain(1, "ignore"));
        EXPECT_TRUE(world.currencies.stateDirty) << "the new hard balance marks the record";
    }
}

TEST(CurrencyController, ThePurseIsInTheStateDump) {
    CurrencyWorld world;
    world.StoreXml(thousandAndAHalfXml);
    world.currencies.Initialize(world.controller);

    nlohmann::json dump = nlohmann::json::object();
    // The controller is not called directly: it must have subscribed to the scene's event by the
    // end of Initialize and add its own key to the object passed in.
    world.scene.onStateDump.Invoke(dump);
    EXPECT_EQ(dump["currencies"],
              nlohmann::json::parse(
                  R"({"softCurrency": {"coreValue": 1.5, "coreExponent": 3}, "hardCurrency": 7})"));
}

} // namespace
} // namespace floorbound
