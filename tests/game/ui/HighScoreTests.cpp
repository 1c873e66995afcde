/*
 * Checks that a high score starts from the stored value, rejects a lower one without touching the
 * store, and writes a higher one straight away.
 */
#include "../economy/CurrencyWorld.h"

#include "game/ui/HighScore.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

TEST(HighScore, IsSavedAtOnceWhenBeatenAndRefusesLowerScores) {
    testing::CurrencyWorld world;
    // Stored before SaveController is called, because that call loads lastValue from it.
    world.saveGame.SetInt("Highscore", 5);
    HighScore& highScore = world.scene.CreateObject("High score").AddComponent<HighScore>();
    highScore.SaveController(world.saveGame);
    ASSERT_EQ(highScore.lastValue, 5);

    EXPECT_FALSE(highScore._HandleValue(3, false));
    EXPECT_EQ(world.saveGame.GetInt("Highscore", 0), 5);
    EXPECT_TRUE(highScore._HandleValue(8, true));
    EXPECT_EQ(world.saveGame.GetInt("Highscore", 0), 8);
    EXPECT_FALSE(highScore.SetValue(8)) << "an unchanged value reports nothing";
}

} // namespace
} // namespace floorbound
