/*
 * Checks how the upgrade variable managers keep their maps in the save store. Initialize reads the
 * map under the manager's unique name, or under a fallback key made from the value type's name
 * when the manager's own key is absent; SaveData writes it under the manager's own key.
 * ManagerWorld supplies the running game, and the tests call Initialize a second time on the same
 * manager to stand for a restart. Undecodable text and a missing name are covered as well.
 */
#include "tests/game/core/GameWorld.h"

#include "engine/core/EngineLog.h"
#include "game/saves/BigValueUpgradeVarManager.h"
#include "game/saves/DoubleUpgradeVarManager.h"
#include "game/saves/FloatUpgradeVarManager.h"
#include "game/saves/IntUpgradeVarManager.h"
#include "game/saves/LongValueUpgradeVarManager.h"

#include <gtest/gtest.h>

#include <string>

namespace floorbound {
namespace {

using testing::GameWorld;
using testing::ScratchFolder;

// A started game with its two stores, to which managers are added.
struct ManagerWorld {
    // Members are built in declaration order, whatever the order here: the folder, then the world
    // inside it, then the controller reference taken from that world. Moving controller above
    // world would call AddGame on an object not yet built.
    ManagerWorld() : controller(world.AddGame()) { world.scene.RunFrame(1.0f / 60.0f); }

    template <class Manager> Manager& AddManager(std::string uniqueSaveName) {
        Manager& manager = world.scene.CreateObject("Manager " + uniqueSaveName).AddComponent<Manager>();
        // The name has to be set before Initialize, which uses it to find the stored map and logs
        // an error when it is empty.
        manager.uniqueSaveName = std::move(uniqueSaveName);
        manager.Initialize(controller);
        return manager;
    }
    ISaveController& SaveGame() { return *controller.saveGame; }

    ScratchFolder folder;
    GameWorld world{folder.Path()};
    GameController& controller;
};

// Undoes only the base64 step, so the result still begins with the three bytes of the byte-order
// mark.
std::string PlainRecordXml(std::string_view text) {
    const Bytes bytes = SerializationExtensions::FromStringBase64(text);
    return std::string(bytes.begin(), bytes.end());
}

TEST(UpgradeVarManager, StoresItsMapAsPlainRecordTextUnderItsOwnKeyAndReadsItBack) {
    ManagerWorld game;
    IntUpgradeVarManager& shop = game.AddManager<IntUpgradeVarManager>("Shop");
    const std::shared_ptr<IntUpgradeVar> damage = shop.AddAndInitVariable(IntUpgradeVar("damage", 10, 5, 2));
    damage->AddIteration();
    damage->AddIteration();
    shop.SaveData();

    const std::string stored = game.SaveGame().GetString("UPGRVRS_INT_Shop", "");
    EXPECT_TRUE(stored.starts_with("77u/"))
        << "plain record text: the byte-order mark, neither compressed nor encrypted";
    // Two added iterations give (10 + 5 × 2) × 2² = 80.
    EXPECT_NE(PlainRecordXml(stored).find("<CurrentValue>80</CurrentValue>"), std::string::npos);

    // A restart loads the manager again; the variable its caller kept stays usable.
    shop.Initialize(game.controller);
    const std::shared_ptr<IntUpgradeVar> reloaded = shop.GetVariable("damage");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->CurrentIteration(), 2);
    EXPECT_EQ(reloaded->CurrentValue(), 80);
    // The shared pointer keeps the earlier variable alive after the reload. Its third iteration
    // gives (10 + 5 × 3) × 2³ = 200.
    damage->AddIteration();
    EXPECT_EQ(damage->CurrentValue(), 200);
}

TEST(UpgradeVarManager, AKnownNameKeepsItsIterationAndTakesTheNewBaseValues) {
    ManagerWorld game;
    IntUpgradeVarManager& shop = game.AddManager<IntUpgradeVarManager>("Shop");
    shop.AddAndInitVariable(IntUpgradeVar("damage", 10, 5, 2, 3));
    shop.SaveData();
    shop.Initialize(game.controller);

    const std::shared_ptr<IntUpgradeVar> held = shop.AddAndInitVariable(IntUpgradeVar("damage", 1, 1, 3));
    EXPECT_EQ(held, shop.GetVariable("damage"));
    EXPECT_EQ(held->CurrentIteration(), 3);
    // The stored iteration 3 meets the new base values: (1 + 1 × 3) × 3³ = 108. The old ones would
    // have given (10 + 5 × 3) × 2³ = 200.
    EXPECT_EQ(held->CurrentValue(), 27 * 4);
    EXPECT_TRUE(shop.stateDirty);
}

// Each value type: a map stored under the fallback key of its type name is loaded when the manager's own
// key holds nothing, and the next save writes it under the manager's key.
template <class Manager>
void ExpectFallbackLoaded(std::string_view fallbackName, typename Manager::VariableMap map) {
    ManagerWorld game;
    // The prefix stays the same for all five value types; only the type name after it differs.
    const std::string fallbackKey = "UPGRVRS_INT_" + std::string(fallbackName);
    game.SaveGame().SetString(fallbackKey, SerializationExtensions::SerializeToBase64(map, false, nullptr));
    Manager& manager = game.AddManager<Manager>("Bought");
    EXPECT_TRUE(manager.HasVariable("first")) << fallbackName;
    // Loading from the fallback key writes nothing by itself; the manager's own key appears with
    // the save below.
    EXPECT_FALSE(game.SaveGame().HasKey("UPGRVRS_INT_Bought")) << fallbackName;

    manager.SaveData();
    EXPECT_EQ(game.SaveGame().GetString("UPGRVRS_INT_Bought", ""), game.SaveGame().GetString(fallbackKey, ""))
        << fallbackName;

    // Once the manager's own key holds a map, the fallback key is not read.
    manager.RemoveVariable("first");
    // This stores an empty map. It must still count as the manager's own, or the next Initialize
    // would bring "first" back from the fallback key, which is never cleared.
    manager.SaveData();
    manager.Initialize(game.controller);
    EXPECT_FALSE(manager.HasVariable("first")) << fallbackName;
}

template <class Manager, class Variable> typename Manager::VariableMap MapOf(Variable variable) {
    typename Manager::VariableMap map;
    // The map key repeats the variable's own name, because the stored record carries the name only
    // as the key.
    map.emplace("first", ManagedVar<Variable>(std::make_shared<Variable>(std::move(variable))));
    return map;
}

TEST(UpgradeVarManager, EachValueTypeFallsBackToTheKeyOfItsTypeName) {
    ExpectFallbackLoaded<IntUpgradeVarManager>(
        "System.Int32", MapOf<IntUpgradeVarManager>(IntUpgradeVar("first", 1, 2, 3, 1)));
    ExpectFallbackLoaded<LongValueUpgradeVarManager>(
        "System.Int64", MapOf<LongValueUpgradeVarManager>(LongUpgradeVar("first", 1, 2, 3, 1)));
    ExpectFallbackLoaded<FloatUpgradeVarManager>(
        "System.Single", MapOf<FloatUpgradeVarManager>(FloatUpgradeVar("first", 1, 2, 3, 1)));
    ExpectFallbackLoaded<DoubleUpgradeVarManager>(
        "System.Double", MapOf<DoubleUpgradeVarManager>(DoubleUpgradeVar("first", 1, 2, 3, 1)));
    ExpectFallbackLoaded<BigValueUpgradeVarManager>(
        "BigValue", MapOf<BigValueUpgradeVarManager>(
                        BigValueUpgradeVar("first", BigValue(1), BigValue(2), BigValue(3), 1)));
}

TEST(UpgradeVarManager, StoredTextThatDoesNotDecodeGivesAnEmptyMapThatTheNextSaveWrites) {
    ManagerWorld game;
    game.SaveGame().SetString("UPGRVRS_INT_Shop", "not a record");
    IntUpgradeVarManager& shop = game.AddManager<IntUpgradeVarManager>("Shop");
    EXPECT_TRUE(shop.managedVars.empty());
    shop.SaveData();
    // The unreadable text is replaced by an empty map, written as one self-closing element after
    // the byte-order mark.
    EXPECT_EQ(PlainRecordXml(game.SaveGame().GetString("UPGRVRS_INT_Shop", "")),
              "\xEF\xBB\xBF<dictionary />");
}

TEST(UpgradeVarManager, AManagerWithoutANameSaysSoAndNeverTouchesTheStore) {
    ManagerWorld game;
    // The fallback key holds a readable map, so the test shows that a missing name stops the load
    // as well as the save.
    game.SaveGame().SetString(
        "UPGRVRS_INT_System.Int32",
        SerializationExtensions::SerializeToBase64(
            MapOf<IntUpgradeVarManager>(IntUpgradeVar("first", 1, 0, 1)), false, nullptr));
    const std::vector<std::string> keysBefore = game.world.saveStore->Keys();
    // Capture starts before the manager is added, since AddManager calls Initialize and the
    // message is logged there.
    ScopedLogCapture log;
    IntUpgradeVarManager& unnamed = game.AddManager<IntUpgradeVarManager>("");
    EXPECT_TRUE(log.Contains("UpgradeVarManager has no unique serialization name set! Please provide one!"));
    EXPECT_FALSE(unnamed.HasVariable("first"));

    unnamed.AddAndInitVariable(IntUpgradeVar("second", 1, 0, 1));
    unnamed.SaveData();
    EXPECT_EQ(game.world.saveStore->Keys(), keysBefore);
}

} // namespace
} // namespace floorbound
