#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/RegisterGame.h"
#include "game/combat/ProjectileComponent.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/ProjectilePool.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/core/GameSettings.h"
#include "game/enemies/Enemy.h"

#include <gtest/gtest.h>

namespace floorbound::testing {
namespace {

// The shipped projectile and an enemy of the shipped content, in a scene with the shipped physics
// settings, so that the collision matrix the game runs with decides what a shot meets.
class ShippedShot : public ::testing::Test {
protected:
    ShippedShot() {
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        ContentErrors errors;
        // A fatal assertion cannot be used in a constructor, so the result is kept in a field, and
        // the test stops on it before it touches an enemy.
        loaded = content.Load("content", errors);
        EXPECT_TRUE(loaded) << errors.Text();
        AddEngineSystems(scene, content, nullptr);
        // The controller stays disabled; it serves as the holder of the settings that the weapon
        // and the enemy are initialized with.
        controller.SetEnabled(false);
        SceneObject& settings = scene.CreateObject("Settings");
        controller.gameSettings = Ref<GameSettings>(settings.AddComponent<GameSettings>());
        controller.artSettings = Ref<ArtSettings>(settings.AddComponent<ArtSettings>());

        weapon = &scene.CreateObject("Weapon").AddComponent<ProjectileController>();
        pool = &scene.CreateObject("Projectiles").AddComponent<ProjectilePool>();
        pool->objectTemplate = TemplateRef(content.FindTemplate("projectiles/player_projectile"));
        weapon->projectilePool = Ref<ProjectilePool>(pool);
        weapon->Initialize(controller);
    }

    // Returns null when the template is missing, when it cannot be instantiated or when the object
    // has no Enemy component, so callers check before use. The rotation is the identity, written
    // with w first.
    Enemy* ShippedEnemy(const char* name, glm::vec3 position) {
        const Template* enemyTemplate = content.FindTemplate(name);
        SceneObject* object = enemyTemplate ? content.Instantiate(scene, *enemyTemplate, position,
                                                                  glm::quat(1, 0, 0, 0), nullptr)
                                            : nullptr;
        Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
        if (enemy) {
            // As the level hands it: the art settings say how the props and the body fly.
            enemy->surroundings.ragdollSettings = controller.artSettings->ragdollSettings;
            enemy->Initialize(controller);
        }
        return enemy;
    }

    void RunSeconds(float seconds) {
        // Advances in whole fixed steps, so a time that is not a multiple of the step is rounded
        // up to the next one.
        for (float run = 0; run < seconds; run += Time::defaultFixedDeltaTime) {
            scene.RunFrame(Time::defaultFixedDeltaTime);
        }
    }

    // The order of these fields matters, since they are built from top to bottom: the library
    // refers to the types, the scene's services point at the library and the random source, and
    // the controller is created inside the scene. They are destroyed in reverse, so the scene goes
    // before what it points at.
    ContentTypes types;
    ContentLibrary content{types};
    bool loaded = false;
    Random random{2};
    Scene scene{"shot", [this] {
                    EngineServices services;
                    services.content = &content;
                    services.random = &random;
                    return services;
                }()};
    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    ProjectileController* weapon = nullptr;
    ProjectilePool* pool = nullptr;
};

TEST_F(ShippedShot, APiercingShotPassesThroughAGruntInsteadOfBouncingOffItsBody) {
    ASSERT_TRUE(loaded);
    Enemy* grunt = ShippedEnemy("enemies/grunt", glm::vec3(0, 0, 6));
    ASSERT_NE(grunt, nullptr);
    // Read from the enemy instead of written as a number, because the content decides how much
    // health a grunt has.
    const int healthBefore = grunt->health;

    // Starts from the weapon's own projectile, so whatever is not set below keeps its value.
    // Without critical hits or knockback, the one hit should cost exactly 1 health and not push
    // the grunt.
    Projectile shot(weapon->baseProjectile);
    shot.startPosition = glm::vec3(0, 1, 0);
    shot.direction = glm::vec3(0, 0, 1);
    shot.damage = 1;
    shot.critChance = 0;
    shot.knockBack = 0;
    shot.piercing = 1;
    weapon->NewProjectile(shot);
    ASSERT_EQ(pool->ActiveCount(), 1);
    ProjectileComponent& projectile = *pool->active.back();

    // 24 units a second: 0.5 seconds take it 12 units, well past the grunt 6 ahead.
    RunSeconds(0.5f);
    EXPECT_EQ(grunt->health, healthBefore - 1) << "hit once, through its hit volume";
    ASSERT_TRUE(projectile.Object().ActiveInHierarchy()) << "one enemy pierced, still flying";
    EXPECT_EQ(projectile.Projectile().piercing, 0);
    EXPECT_GT(projectile.Object().GetTransform().Position().z, 10) << "flew on past the grunt";
    EXPECT_GT(projectile.body->Velocity().z, 20) << "not turned back by the grunt's body";
}

} // namespace
} // namespace floorbound::testing
