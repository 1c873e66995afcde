/*
 * Drives three kinds of health bar through the calls and events that reach them and reads back
 * fills, visibility and shakes. The enemy bar and the player bar are told current and maximum
 * health directly, whereas the boss bar is given its total once and then follows the damage
 * announced by levels->OnEnemyDamaged. Build makes each bar from its interface content, and RunFor
 * moves time on, which the trailing fill and the hide animation depend on.
 */
#include "tests/game/ui/InterfaceWidgetWorld.h"

#include "game/enemies/BossHealthBar.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthBarController.h"
#include "game/enemies/PlayerHealthBar.h"

#include <vector>

namespace floorbound {
namespace {

using HealthBarTest = testing::InterfaceWidgetWorld;

TEST_F(HealthBarTest, AnEnemyBarAppearsAtTheFirstDamageShakesAndFollowsItsEnemy) {
    auto& bars = Build<EnemyHealthBarController>("ui/health_bars_enemy");
    SceneObject& grunt = scene.CreateObject("Grunt");
    grunt.GetTransform().SetPosition({0, 0, 10});
    Enemy& enemy = grunt.AddComponent<Enemy>();
    enemy.health = 100;
    enemy.healthBarOffset = {0, 120};
    enemy.healthBarSize = {90, 12};

    EnemyHealthBar* bar = bars.CreateHealthBarForEnemy(enemy);
    ASSERT_NE(bar, nullptr);
    RunFor(frameTime);
    EXPECT_FALSE(bar->IsShown()) << "an enemy not yet hit shows no bar";
    EXPECT_EQ(bar->rect->SizeDelta(), glm::vec2(90, 12));

    // The arguments are current and maximum health, so the main fill goes to 70 / 100 = 0.7 at
    // once, while the trailing one stays at 1 until delayedHealthDelay has passed.
    bar->OnHealthChanged(70, 100);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_FLOAT_EQ(bar->healthSlider->fillAmount, 0.7f);
    EXPECT_FLOAT_EQ(bar->delayedHealthSlider->fillAmount, 1) << "the trailing fill waits";
    EXPECT_TRUE(IsPlaying(*bar->shakeParent, bar->shakeID));
    RunFor(frameTime);
    EXPECT_EQ(bar->healthBarBackground->AnchoredPosition(), glm::vec2(0, 120))
        << "an enemy straight ahead is at the canvas centre, raised by its offset";
    RunFor(bar->delayedHealthDelay);
    EXPECT_FLOAT_EQ(bar->delayedHealthSlider->fillAmount, 0.7f);

    scene.Destroy(grunt);
    RunFor(2 * frameTime);
    EXPECT_FALSE(bar->IsShown()) << "a bar whose enemy is gone hides itself";
    // The end of the run must leave no bar active in the pool.
    gameloop->OnRunEnd.Invoke(true);
    EXPECT_EQ(bars.enemyHealthBarPool->ActiveCount(), 0);
}

// The damages of each row add up to the boss's 220, so the last one is what empties the bar: 100 +
// 120, or 5 x 40 + 20.
struct BossDamage {
    const char* name;
    std::vector<int> damages;
};

class BossHealthBarTest : public testing::InterfaceWidgetWorld,
                          public ::testing::WithParamInterface<BossDamage> {};

TEST_P(BossHealthBarTest, EmptiesAfterItsHealthInDamageThenHidesAfterItsHideAnimation) {
    auto& boss = Build<BossHealthBar>("ui/health_bars_boss");
    EXPECT_FALSE(boss.IsShown());
    levels->OnEnemyDamaged.Invoke(30);
    boss.SetupHealthBar(220);
    EXPECT_TRUE(boss.IsShown());
    EXPECT_FLOAT_EQ(boss.healthSlider->fillAmount, 1) << "damage before the boss arrived does not count";
    EXPECT_FALSE(IsPlaying(boss.Object(), boss.shakeID));

    const std::vector<int>& damages = GetParam().damages;
    // Leaves the last blow for later; a single blow skips the loop. Writing index + 1 < size
    // avoids subtracting from an unsigned size, which would wrap for an empty list.
    for (std::size_t index = 0; index + 1 < damages.size(); ++index) {
        levels->OnEnemyDamaged.Invoke(damages[index]);
        RunFor(0.1f);
    }
    EXPECT_GT(boss.healthSlider->fillAmount, 0);
    EXPECT_TRUE(boss.IsShown());
    levels->OnEnemyDamaged.Invoke(damages.back());
    EXPECT_FLOAT_EQ(boss.healthSlider->fillAmount, 0);
    EXPECT_TRUE(IsPlaying(boss.Object(), boss.hideAnimation));
    // Stops two frames short of the end. The three frames after the extra damage reach one frame
    // past it, so a hide that started over would still show the bar.
    RunFor(boss.hideDuration - 2 * frameTime);
    // Damage still arriving while it leaves does not hold the bar on screen.
    levels->OnEnemyDamaged.Invoke(5);
    EXPECT_TRUE(boss.IsShown());
    RunFor(3 * frameTime);
    EXPECT_FALSE(boss.IsShown());
}

INSTANTIATE_TEST_SUITE_P(Table, BossHealthBarTest,
                         ::testing::Values(BossDamage{"OneBlow", {220}}, BossDamage{"TwoEnemies", {100, 120}},
                                           BossDamage{"ManySplits", {40, 40, 40, 40, 40, 20}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A first report sets the previous state, and shakes says whether the bar must be shaking after
// the second.
struct PlayerChange {
    const char* name;
    int previousHealth;
    int previousMaximum;
    int health;
    int maxHealth;
    bool shakes;
};

class PlayerHealthBarTest : public testing::InterfaceWidgetWorld,
                            public ::testing::WithParamInterface<PlayerChange> {};

TEST_P(PlayerHealthBarTest, ShakesOnlyOnALossThatLeavesTheCharacterHurt) {
    auto& bar = Build<PlayerHealthBar>("ui/health_bars_player");
    const PlayerChange& change = GetParam();
    bar.OnHealthChanged(change.previousHealth, change.previousMaximum);
    // Ends a shake that the first report may have begun; otherwise it could pass for one from the
    // second.
    Tweens::Complete(*bar.shakeParent);
    bar.OnHealthChanged(change.health, change.maxHealth);
    EXPECT_EQ(IsPlaying(*bar.shakeParent, bar.shakeID), change.shakes);
    EXPECT_EQ(bar.healthText->text, std::to_string(change.health));
    EXPECT_FLOAT_EQ(bar.healthSlider->fillAmount, float(change.health) / float(change.maxHealth));
}

// The last row falls from 120 to 100 but ends at full health, so it does not shake: a drop in
// health alone is not enough.
INSTANTIATE_TEST_SUITE_P(Table, PlayerHealthBarTest,
                         ::testing::Values(PlayerChange{"Loss", 100, 100, 80, 100, true},
                                           PlayerChange{"Rise", 60, 100, 90, 100, false},
                                           PlayerChange{"HealedToFull", 60, 100, 100, 100, false},
                                           PlayerChange{"LossToALowerFullMaximum", 120, 120, 100, 100,
                                                        false}),
                         [](const auto& row) { return std::string(row.param.name); });

struct WidthCase {
    int maxHealth;
    float width;
};

class PlayerHealthBarWidthTest : public testing::InterfaceWidgetWorld,
                                 public ::testing::WithParamInterface<WidthCase> {};

TEST_P(PlayerHealthBarWidthTest, FollowsTheWidthRuleWithinItsRange) {
    // With a constant curve of 1 the width equals the maximum health, held within 100 to 400: 50
    // gives 100, 250 stays 250 and 1000 gives 400. The height must not change with it.
    art->healthBarSettings.playerHealthBar.width = MinMaxInt(100, 400);
    art->healthBarSettings.playerHealthBar.widthMultiplierCurve = Curve::Constant(1);
    auto& bar = Build<PlayerHealthBar>("ui/health_bars_player");
    const float height = bar.rect->Size().y;
    bar.OnHealthChanged(GetParam().maxHealth, GetParam().maxHealth);
    EXPECT_FLOAT_EQ(bar.rect->Size().x, GetParam().width);
    EXPECT_FLOAT_EQ(bar.rect->Size().y, height);
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerHealthBarWidthTest,
                         ::testing::Values(WidthCase{50, 100}, WidthCase{250, 250}, WidthCase{1000, 400}));

} // namespace
} // namespace floorbound
