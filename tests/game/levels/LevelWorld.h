/*
 * Sets up a small run for tests from a scratch content folder that is deleted afterwards. The
 * constructor registers the component types and writes the enemy and gateway templates, the test
 * adds its rooms, and Start loads them all and wires the controllers to each other. From then on
 * tests act on the controllers directly, pass time with RunFrames, and read results through the
 * query helpers and the list of clear events.
 */
#pragma once

#include "engine/animation/AnimationRegistration.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/RegisterGame.h"
#include "game/run/GameloopController.h"
#include "game/run/LevelCharacter.h"
#include "game/levels/LevelController.h"
#include "tests/game/economy/CurrencyWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace floorbound::testing {

// A character that lives until told otherwise.
class TestCharacter : public LevelCharacter {
public:
    void OnInitialize() override {}
    bool IsAlive() const override { return alive; }
    // Flipped by tests to play a dead character without dealing any damage.
    bool alive = true;
};

// A run without the rest of the game: the game controller with its purse, the run loop and the level
// controller over a content folder of small rooms the test writes, with physics (walls stop the
// aiming ray) and navigation (each room is baked).
class LevelWorld : public ::testing::Test {
protected:
    static constexpr float frameTime = 1.0f / 60.0f;

    // An enemy that stands and dies: 10 health, 5 coins, a body on the enemy layer.
    static constexpr const char* enemyTemplate = R"({
        "name": "Enemy", "layer": 12,
        "components": [{"type": "Enemy", "health": 10, "droppedCurrency": {"coreValue": 5, "coreExponent": 0}},
                       {"type": "BoxCollider", "centre": [0, 1, 0], "size": [1, 2, 1]}]})";
    // The component refers to its door and its exit by the names of the two children. The door
    // fills z -0.5 to 0.5 and the exit trigger z 1 to 3, so the trigger lies beyond the door.
    static constexpr const char* gatewayTemplate = R"({
        "name": "Gateway",
        "components": [{"type": "Gateway", "levelEnd": "Level end", "doorCollider": "Door"}],
        "children": [{"name": "Door", "layer": 10, "components": [{"type": "BoxCollider", "size": [4, 3, 1]}]},
                     {"name": "Level end", "position": [0, 1, 2],
                      "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 2]},
                                     {"type": "LevelEnd"}]}]})";

    LevelWorld() {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("floorbound-levels-" + std::to_string(std::random_device{}()));
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        WriteTemplate("test/enemy", enemyTemplate);
        WriteTemplate("test/gateway", gatewayTemplate);
    }
    ~LevelWorld() override { std::filesystem::remove_all(folder); }

    void WriteTemplate(const std::string& name, const std::string& text) { Write("templates/" + name, text); }
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = folder / "content" / (name + ".json");
        // Opening an ofstream does not create directories, and a name such as test/enemy needs a
        // test folder under templates.
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // Start reads it.
        std::ofstream(file) << text;
    }
    // A room 20 long with its gateway at the far end and `children` (JSON objects, comma-separated).
    void WriteRoom(const std::string& name, const std::string& children = "", int minimumLevel = 0) {
        // The floor covers z -2 to 22 and so runs on past the gateway at 20. The comma before the
        // extra children is added only when there are some, because a trailing comma is not valid
        // JSON.
        WriteTemplate(name, R"({"name": ")" + name + R"(",
            "components": [{"type": "LevelSettings", "gateway": "Gateway", "minimumLevelRequirement": )" +
                                std::to_string(minimumLevel) + R"(}],
            "children": [{"name": "Floor", "position": [0, 0, 10],
                          "components": [{"type": "NavigationFloor", "size": [12, 24]}]},
                         {"name": "Gateway", "template": "test/gateway", "position": [0, 0, 20]})" +
                                (children.empty() ? "" : ", " + children) + "]}");
    }
    static std::string EnemyAt(float x, float z) {
        return R"({"template": "test/enemy", "position": [)" + std::to_string(x) + ", 0, " +
               std::to_string(z) + "]}";
    }
    static std::string WallAt(float x, float z, float width) {
        // Centred at height 1.5 and 3 high, the wall stands on the floor and blocks a ray at
        // height 1. The width runs along x.
        return R"({"name": "Wall", "layer": 10, "position": [)" + std::to_string(x) + ", 1.5, " +
               std::to_string(z) + R"(], "components": [{"type": "BoxCollider", "size": [)" +
               std::to_string(width) + ", 3, 1]}]}";
    }

    // Loads the content written so far and wires the run; call once, after writing the rooms.
    void Start() {
        ContentErrors errors;
        ASSERT_TRUE(content.Load(folder / "content", errors)) << errors.Text();
        Scene& scene = world.scene;
        // Services and systems are put in place before the run's components are added.
        scene.Services().content = &content;
        scene.Services().random = &random;
        PhysicsSettings physicsSettings;
        physicsSettings.layers.SetName(12, "Enemies");
        physicsSettings.layers.SetName(14, "Boss");
        physicsSettings.layers.SetName(20, "EnemyColliders");
        scene.AddSystem<PhysicsWorld>(physicsSettings);
        scene.AddSystem<NavigationWorld>();
        AddAnimationSystem(scene);

        // Only its references are used; its own start-up is not part of these tests.
        world.controller.SetEnabled(false);
        SceneObject& run = scene.CreateObject("Run");
        gameloop = &run.AddComponent<GameloopController>();
        levels = &run.AddComponent<LevelController>();
        levelParent = &scene.CreateObject("World");
        character = &scene.CreateObject("Character").AddComponent<TestCharacter>();
        world.controller.gameloopController = Ref<GameloopController>(gameloop);
        world.controller.levelController = Ref<LevelController>(levels);
        world.controller.currencies = Ref<CurrencyController>(world.currencies);
        // Refers to the fixture's own worldData, so what a test fills in after Start is what the
        // run uses.
        levels->worldData = SettingsRef<WorldData>(&worldData);
        levels->levelParent = Ref<SceneObject>(levelParent);
        levels->character = Ref<LevelCharacter>(character);
        levels->gameloop = Ref<GameloopController>(gameloop);
        levels->highestFloorRecord = InterfaceRef<HighestFloorRecord>(world.controller);
        // Each controller has its references before it is initialized, and the run loop comes
        // last, after the purse and the levels it works with.
        world.currencies.Initialize(world.controller);
        levels->Initialize(world.controller);
        gameloop->purse = InterfaceRef<Wallet>(world.currencies);
        gameloop->levels = InterfaceRef<RunLevels>(*levels);
        gameloop->Initialize(world.controller);
        levels->OnLevelClear.AddListener([this](bool enemiesCleared) { clears.push_back(enemiesCleared); });
    }

    std::vector<TemplateRef> Rooms(std::initializer_list<const char*> names) const {
        std::vector<TemplateRef> rooms;
        for (const char* name : names) {
            // Looks in the loaded library, so Rooms is for use after Start. The order of the names
            // is kept, and the boss and tutorial tests depend on it.
            rooms.emplace_back(content.FindTemplate(name));
        }
        return rooms;
    }
    void RunFrames(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            world.scene.RunFrame(frameTime);
        }
    }
    // Kills every enemy of the room through the damage call, as a weapon would.
    void KillAll() {
        // Loops over a copy, because deaths change activeEnemies while the loop runs.
        const std::vector<Ref<Enemy>> enemies = levels->activeEnemies;
        for (const Ref<Enemy>& enemy : enemies) {
            if (enemy) {
                // Deals the health the enemy has, so one blow is enough whatever its template
                // says.
                enemy->DoDamage(enemy->health, nullptr, false);
            }
        }
    }
    std::string RoomName() const {
        return levels->currentRoomTemplate ? levels->currentRoomTemplate->name : "";
    }
    bool GatewayOpen() const {
        const LevelSettings* room = levels->GetCurrentLevelSettings();
        // Also false when there is no room, or the room has no gateway.
        return room && room->gateway && room->gateway->IsOpen();
    }
    Enemy* EnemyNear(float x, float z) const {
        for (const Ref<Enemy>& enemy : levels->activeEnemies) {
            const glm::vec3 position = enemy->Position();
            // Height is ignored. The match is with where enemies stand now, so tests look them up
            // before moving them.
            if (std::abs(position.x - x) < 0.01f && std::abs(position.z - z) < 0.01f) {
                return enemy.Get();
            }
        }
        return nullptr;
    }
    double Purse() { return world.currencies.SoftCurrency().Current().ToFloat(); }
    double RunCoins() const { return gameloop->CurrentRunCurrency().ToFloat(); }

    std::filesystem::path folder;
    ContentTypes types;
    // Must stay below types, which it is constructed with: members are built in the order they are
    // declared.
    ContentLibrary content{types};
    // The fixed seed makes the random choices repeatable.
    Random random{7};
    CurrencyWorld world;
    WorldData worldData;
    // This pointer and the three below stay null until Start; the scene owns what they point to.
    GameloopController* gameloop = nullptr;
    LevelController* levels = nullptr;
    SceneObject* levelParent = nullptr;
    TestCharacter* character = nullptr;
    std::vector<bool> clears;
};

} // namespace floorbound::testing
