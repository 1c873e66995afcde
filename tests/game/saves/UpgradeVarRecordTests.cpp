/*
 * Fixes the XML form of a map of upgrade variables and the way it is read back. XmlOf and MapOf
 * produce the text for one variable, and Read turns hand-written XML into a map. The order of
 * elements matters when reading: each stored value goes through the variable's property, and
 * setting the iteration recalculates the current value. A variable whose power does not fit its
 * type must not cost the map its other items.
 */
#include "engine/core/EngineLog.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/saves/BigValueUpgradeVar.h"
#include "game/saves/IntUpgradeVar.h"
#include "game/saves/ManagedVar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace floorbound {
namespace {

template <class Variable> using VariableMap = SerializableDictionary<std::string, ManagedVar<Variable>>;

template <class Variable> std::string XmlOf(const VariableMap<Variable>& map) {
    Bytes bytes;
    XmlUtility::ObjectToXMLStream(map, bytes);
    return std::string(bytes.begin(), bytes.end());
}

template <class Variable> VariableMap<Variable> MapOf(std::string name, Variable variable) {
    VariableMap<Variable> map;
    map.emplace(std::move(name), ManagedVar<Variable>(std::make_shared<Variable>(std::move(variable))));
    return map;
}

// Takes the XML bytes directly, with no base64 step, compression or encryption. The optional lets
// a test tell a failed read from an empty map.
template <class Variable> std::optional<VariableMap<Variable>> Read(std::string_view xml) {
    return SerializationExtensions::DeserializeFromByteArray<VariableMap<Variable>>(
        Bytes(xml.begin(), xml.end()), std::nullopt, false, nullptr);
}

// The fifth constructor argument sets iteration 2, hence a CurrentValue of (10 + 5 × 2) × 2² = 80.
// The variable's name appears only as the map key, not among its values.
TEST(UpgradeVarRecord, AStoredVariableIsItsFiveValuesUnderItsClassName) {
    EXPECT_EQ(XmlOf(MapOf("damage", IntUpgradeVar("damage", 10, 5, 2, 2))),
              "\xEF\xBB\xBF<dictionary>\n"
              "\t<item>\n"
              "\t\t<key>\n"
              "\t\t\t<string>damage</string>\n"
              "\t\t</key>\n"
              "\t\t<value>\n"
              "\t\t\t<IntUpgradeVar>\n"
              "\t\t\t\t<BaseValue>10</BaseValue>\n"
              "\t\t\t\t<IncrementValue>5</IncrementValue>\n"
              "\t\t\t\t<MultiplyValue>2</MultiplyValue>\n"
              "\t\t\t\t<CurrentValue>80</CurrentValue>\n"
              "\t\t\t\t<CurrentIteration>2</CurrentIteration>\n"
              "\t\t\t</IntUpgradeVar>\n"
              "\t\t</value>\n"
              "\t</item>\n"
              "</dictionary>");

    const std::string price =
        XmlOf(MapOf("price", BigValueUpgradeVar("price", BigValue(1500), BigValue(0), BigValue(2))));
    // A large value is nested as its two parts instead of a single number: 1500 becomes 1.5 × 10³.
    EXPECT_NE(price.find("\t\t\t<BigValueUpgradeVar>\n"
                         "\t\t\t\t<BaseValue>\n"
                         "\t\t\t\t\t<coreValue>1.5</coreValue>\n"
                         "\t\t\t\t\t<coreExponent>3</coreExponent>\n"
                         "\t\t\t\t</BaseValue>\n"),
              std::string::npos)
        << price;
}

// In the first case CurrentValue sets 999, then CurrentIteration recalculates it to (10 + 5 × 2) ×
// 2² = 80. In the second the iteration comes first, so nothing recalculates after 999 and it
// stays. In the third the unknown element is skipped and the iteration remains 0, where the value
// is just the base, 7. Writing CurrentIteration last is therefore what makes a saved variable
// follow the formula.
TEST(UpgradeVarRecord, StoredValuesApplyInDocumentOrderThroughTheProperties) {
    struct ReadCase {
        const char* description;
        std::string children;
        int value;
        int iteration;
    };
    const ReadCase cases[] = {
        {"the written order gives the formula at the stored iteration",
         "<BaseValue>10</BaseValue><IncrementValue>5</IncrementValue><MultiplyValue>2</MultiplyValue>"
         "<CurrentValue>999</CurrentValue><CurrentIteration>2</CurrentIteration>",
         80, 2},
        {"a stored value read last stays",
         "<CurrentIteration>2</CurrentIteration><BaseValue>10</BaseValue>"
         "<CurrentValue>999</CurrentValue>",
         999, 2},
        {"unknown and missing elements", "<Unknown>1</Unknown><BaseValue>7</BaseValue>", 7, 0},
    };
    for (const ReadCase& testCase : cases) {
        const auto read =
            Read<IntUpgradeVar>("<dictionary><item><key><string>damage</string></key><value>"
                                "<IntUpgradeVar>" +
                                testCase.children + "</IntUpgradeVar></value></item></dictionary>");
        ASSERT_TRUE(read && read->contains("damage")) << testCase.description;
        // The reference points into the map held by read, so it is valid only within this pass of
        // the loop.
        const IntUpgradeVar& variable = *read->at("damage").Get();
        EXPECT_EQ(variable.CurrentValue(), testCase.value) << testCase.description;
        EXPECT_EQ(variable.CurrentIteration(), testCase.iteration) << testCase.description;
        EXPECT_EQ(variable.UniqueID(), "") << "the name is the map's key";
    }
}

// For "huge", CurrentValue sets 5 before iteration 12 asks for 10^12, far above the 32-bit maximum
// of 2147483647. The recalculation logs an error and leaves 5 in place, while the iteration is
// still taken. Reading then goes on to the next item instead of giving up on the map.
TEST(UpgradeVarRecord, AVariableWhosePowerNoLongerFitsKeepsItsStoredValueAndTheItemsAfterIt) {
    ScopedLogCapture log;
    const auto read = Read<IntUpgradeVar>(
        "<dictionary>"
        "<item><key><string>huge</string></key><value><IntUpgradeVar><BaseValue>1</BaseValue>"
        "<MultiplyValue>10</MultiplyValue><CurrentValue>5</CurrentValue><CurrentIteration>12</"
        "CurrentIteration>"
        "</IntUpgradeVar></value></item>"
        "<item><key><string>after</string></key><value><IntUpgradeVar><BaseValue>3</BaseValue>"
        "<MultiplyValue>1</MultiplyValue></IntUpgradeVar></value></item>"
        "</dictionary>");
    ASSERT_TRUE(read);
    EXPECT_TRUE(log.Contains("has no value in its type"));
    EXPECT_EQ(read->at("huge").Get()->CurrentValue(), 5);
    EXPECT_EQ(read->at("huge").Get()->CurrentIteration(), 12);
    ASSERT_TRUE(read->contains("after"));
    // No iteration is stored for this item, so it stays at 0 and the value is the base, 3.
    EXPECT_EQ(read->at("after").Get()->CurrentValue(), 3);
}

} // namespace
} // namespace floorbound
