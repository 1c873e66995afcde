/*
 * Hits an enemy with a sure critical and with a plain shot, and checks the damage taken and the
 * floating text that appears. The enemy reports to a real WorldTextController, reached both
 * through its combatText and through the controller's interface objects. All of that wiring, and
 * the health, is in place before Enemy::Initialize.
 */
#include "tests/game/ui/InterfaceWidgetWorld.h"

#include "engine/ui/Label.h"
#include "game/enemies/CombatText.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Projectile.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIController.h"
#include "game/ui/WorldTextController.h"

namespace floorbound {
namespace {

// An enemy wired to the game's own floating text, as the in-game interface hands it over.
class EnemyPopupTest : public testing::InterfaceWidgetWorld {
protected:
    EnemyPopupTest() : text(Build<WorldTextController>("ui/world_text")) {
        SceneObject& interface = scene.CreateObject("Interface");
        InGameUI& inGame = interface.AddComponent<InGameUI>();
        inGame.worldTextController = Ref<WorldTextController>(text);
        UIController& ui = interface.AddComponent<UIController>();
        ui.inGameUI = Ref<InGameUI>(inGame);
        controller->uiController = Ref<UIController>(ui);

        SceneObject& body = scene.CreateObject("Enemy");
        body.GetTransform().SetPosition({0, 0, 10});
        enemy = &body.AddComponent<Enemy>();
        // Enough to survive both cases, which take 30 and 10 and leave 960.
        enemy->health = 1000;
        enemy->surroundings.combatText = InterfaceRef<CombatText>(text);
        enemy->Initialize(*controller);
    }

    WorldTextController& text;
    Enemy* enemy = nullptr;
};

TEST_F(EnemyPopupTest, AHitShowsItsDamageAsACriticalPopupOrAWhiteBasicOne) {
    struct Case {
        float critChance;
        bool critical;
        std::string shown;
    };
    const Case cases[] = {
        {1, true, "-30!"}, // 10 + floor(2 x 10), through the critical style's "{0}!" pattern
        {0, false, "-10"},
    };
    SceneObject& bullet = scene.CreateObject("Bullet");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.shown);
        // Popups from the case before may still be showing, so each case checks the change in the
        // counts and not their value.
        const int criticalBefore = text.criticalTextPool->ActiveCount();
        const int basicBefore = text.basicTextPool->ActiveCount();
        Projectile shot({0, 1, 0}, {0, 0, 1});
        shot.damage = 10;
        shot.critChance = test.critChance;
        shot.critMultiplier = 2;
        const int healthBefore = enemy->health;
        enemy->Hit(bullet, shot, enemy->Position());

        const int damage = healthBefore - enemy->health;
        EXPECT_EQ(damage, test.critical ? 30 : 10);
        EXPECT_EQ(text.criticalTextPool->ActiveCount(), criticalBefore + (test.critical ? 1 : 0));
        EXPECT_EQ(text.basicTextPool->ActiveCount(), basicBefore + (test.critical ? 0 : 1));
        // The newest popup is the last active one. If the count had not risen, back() could be an
        // older popup, or invalid on an empty list.
        const WorldTextPopup& popup =
            test.critical ? *text.criticalTextPool->active.back() : *text.basicTextPool->active.back();
        EXPECT_EQ(popup.text->text, test.shown);
        // The target is the enemy's object itself and not a fixed point in the world.
        EXPECT_EQ(popup.target.Get(), &enemy->Object()) << "it follows the enemy";
        if (!test.critical) {
            EXPECT_EQ(popup.text->color, glm::vec4(1, 1, 1, 1));
        }
    }
}

} // namespace
} // namespace floorbound
