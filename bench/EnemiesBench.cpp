#include "engine/animation/AnimationRegistration.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationFloor.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/ui/InterfaceRegistration.h"
#include "game/RegisterGame.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/enemies/CombatText.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthBar.h"
#include "game/enemies/PackEnemy.h"
#include "game/enemies/Projectile.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/run/LevelCharacter.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIController.h"
#include "game/ui/WorldTextController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace floorbound {
namespace {

const ContentLibrary* ShippedContent() {
    static ContentTypes types;
    static std::unique_ptr<ContentLibrary> library = [] {
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        auto loaded = std::make_unique<ContentLibrary>(types);
        ContentErrors errors;
        if (!loaded->Load(std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content", errors)) {
            loaded.reset();
        }
        return loaded;
    }();
    return library.get();
}

// A character that stands still and takes the blows.
class Quarry : public LevelCharacter {
public:
    void OnInitialize() override {}
    bool IsAlive() const override { return true; }
};

// One frame of a 40 × 80 arena in which 200 shipped enemies of `kinds` (in turn) go for a character:
// their state routines, the crowd of navigation agents, their animators, physics with their bodies and
// triggers, and over them the shipped in-game interface with every enemy's health bar shown and a few
// hits a frame keeping the damage popups coming and going. Reported per enemy.
void TwoHundredEnemies(benchmark::State& state, std::initializer_list<const char*> kinds) {
    constexpr int enemyCount = 200;
    // Each popup lives about a second, so a steady four hits a frame keep some 240 on screen.
    constexpr int hitsPerFrame = 4;
    const ContentLibrary* content = ShippedContent();
    std::vector<const Template*> templates;
    for (const char* kind : kinds) {
        templates.push_back(content ? content->FindTemplate(kind) : nullptr);
        if (!templates.back()) {
            state.SkipWithError((std::string("the shipped content has no ") + kind).c_str());
            return;
        }
    }
    const Template* inGameTemplate = content->FindTemplate("ui/in_game");
    if (!inGameTemplate) {
        state.SkipWithError("the shipped content does not load");
        return;
    }
    Random random{1};
    Scene scene{"bench"};
    scene.Services().content = const_cast<ContentLibrary*>(content);
    scene.Services().random = &random;
    AddPhysicsWorld(scene, *content);
    AddNavigationWorld(scene, *content);
    AddAnimationSystem(scene);
    AddTweenSystem(scene);
    AddInterfaceSystem(scene);
    // Where the shipped scene puts it, over the character at the origin.
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag(std::string(Camera::mainCameraTag));
    camera.GetTransform().SetPositionAndRotation({0, 12, -6}, RotationFromEulerDegrees({60, 0, 0}));
    camera.AddComponent<Camera>();
    GameController& game = scene.CreateObject("GameController").AddComponent<GameController>();
    game.SetEnabled(false);
    // The interface reads its number formatting from here.
    game.artSettings = Ref<ArtSettings>(game.Object().AddComponent<ArtSettings>());
    SceneObject& run = scene.CreateObject("Run");
    GameloopController& gameloop = run.AddComponent<GameloopController>();
    LevelController& levels = run.AddComponent<LevelController>();
    game.gameloopController = Ref<GameloopController>(gameloop);
    game.levelController = Ref<LevelController>(levels);
    SceneObject* interface =
        content->Instantiate(scene, *inGameTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr);
    InGameUI* inGame = interface ? interface->GetComponent<InGameUI>() : nullptr;
    if (!inGame || !inGame->enemyHealthBarController || !inGame->worldTextController) {
        state.SkipWithError("the in-game interface has no health bars or popups");
        return;
    }
    UIController& ui = scene.CreateObject("Interface").AddComponent<UIController>();
    ui.inGameUI = Ref<InGameUI>(inGame);
    game.uiController = Ref<UIController>(ui);
    // What the game hands the enemies and their bars.
    inGame->enemyHealthBarController->gameloopController = Ref<GameloopController>(gameloop);
    levels.enemySurroundings.ragdollSettings = game.artSettings->ragdollSettings;
    levels.enemySurroundings.healthBars = inGame->enemyHealthBarController;
    levels.enemySurroundings.combatText = InterfaceRef<CombatText>(*inGame->worldTextController);
    ui.Initialize(game);
    inGame->Open();

    SceneObject& arena = scene.CreateObject("Arena");
    SceneObject& floor = scene.CreateObject("Floor");
    floor.GetTransform().SetParent(&arena.GetTransform(), false);
    floor.GetTransform().SetPosition({0, 0, 30});
    floor.AddComponent<NavigationFloor>().size = {40, 80};
    SceneObject& quarry = scene.CreateObject("Quarry");
    quarry.SetLayer(11);
    levels.character = Ref<LevelCharacter>(quarry.AddComponent<Quarry>());
    levels.levelParent = Ref<SceneObject>(arena);
    levels.gameController = Ref<GameController>(game);
    scene.RunFrame(1.0f / 60.0f);
    scene.GetSystem<NavigationWorld>()->Bake(arena);

    std::vector<Enemy*> enemies;
    for (int index = 0; index < enemyCount; ++index) {
        const glm::vec3 position{-18.0f + 1.8f * static_cast<float>(index % 20), 0,
                                 20.0f + 3.0f * static_cast<float>(index / 20)};
        const Template& kind = *templates[static_cast<std::size_t>(index) % templates.size()];
        SceneObject* created = content->Instantiate(scene, kind, position, glm::quat(1, 0, 0, 0), &arena);
        if (Enemy* enemy = created ? created->GetComponent<Enemy>() : nullptr) {
            // Pack leaders still walk and stop to call, but the count stays at 200.
            if (auto* leader = dynamic_cast<PackEnemy*>(enemy)) {
                leader->maxSpawn = 0;
            }
            levels.AddAndInitializeEnemy(*enemy);
            enemies.push_back(enemy);
        }
    }
    // Enough health for every hit of a long run, so no enemy dies and the count stays at 200.
    for (Enemy* enemy : enemies) {
        enemy->health = enemy->maxHealth = 1000000000;
    }
    // Damage that varies as in play, so a reused popup lays out new text; a quarter are critical.
    SceneObject& bullet = scene.CreateObject("Bullet");
    Projectile shot({0, 1, 0}, {0, 0, 1});
    shot.knockBack = 0;
    shot.critChance = 0.25f;
    int hitCount = 0;
    auto hit = [&](Enemy& enemy) {
        shot.damage = 10 + hitCount++ % 90;
        enemy.Hit(bullet, shot, enemy.Position());
    };
    for (Enemy* enemy : enemies) {
        hit(*enemy);
    }
    std::size_t nextHit = 0;
    auto hitAFew = [&] {
        for (int count = 0; count < hitsPerFrame; ++count) {
            hit(*enemies[nextHit]);
            nextHit = (nextHit + 1) % enemies.size();
        }
    };
    levels.enemiesEnabled = true;
    // Past the first idle, so every enemy is chasing, and past a popup's life, so the pools are full.
    for (int frame = 0; frame < 90; ++frame) {
        hitAFew();
        scene.RunFrame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        hitAFew();
        scene.RunFrame(1.0f / 60.0f);
    }
    const WorldTextController& popups = *inGame->worldTextController;
    state.counters["enemies"] = static_cast<double>(levels.ActiveEnemyCount());
    int barsShown = 0;
    for (const Enemy* enemy : enemies) {
        barsShown += enemy->enemyHealthBar && enemy->enemyHealthBar->IsShown() ? 1 : 0;
    }
    state.counters["bars"] = barsShown;
    state.counters["popups"] =
        static_cast<double>(popups.basicTextPool->ActiveCount() + popups.criticalTextPool->ActiveCount());
    state.counters["perEnemy"] =
        benchmark::Counter(static_cast<double>(enemyCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void TwoHundredEnemiesChasing(benchmark::State& state) {
    TwoHundredEnemies(state, {"enemies/grunt"});
}
BENCHMARK(TwoHundredEnemiesChasing)->Unit(benchmark::kMillisecond);

// The same frame with every ordinary kind in turn: grunts, runners, brutes, pack leaders and followers,
// jumpers (in the air now and then) and chargers (pushing through the crowd).
void TwoHundredEnemiesOfEveryKind(benchmark::State& state) {
    TwoHundredEnemies(state, {"enemies/grunt", "enemies/runner", "enemies/brute", "enemies/pack_leader",
                              "enemies/pack_follower", "enemies/jumper", "enemies/charger"});
}
BENCHMARK(TwoHundredEnemiesOfEveryKind)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
