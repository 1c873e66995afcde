/*
 * Runs enemy nests in a small simulated scene and checks how many enemies they put out, when and
 * where, how waves follow one another, and what is logged when their settings cannot work. The
 * fixture writes its own enemy templates, loads them and wires a level, a game controller and
 * scaling together; a test then describes a nest as settings, starts it with StartNest and
 * advances time with Run. Deaths drive the waves: killing the nest's enemies calls back into it
 * before the kill returns. The last two tests need no scene and check the weighted choice between
 * spawn options.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/core/EngineLog.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/economy/InternalUpgradeManager.h"
#include "game/enemies/Enemy.h"
#include "game/levels/EnemySpawner.h"
#include "game/levels/LevelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// Spawns are noticed only at the end of a frame, so the timing checks below allow one frame of
// lateness.
constexpr float frameTime = 1.0f / 60.0f;

// A level with a game controller, a level controller and enemy scaling whose spawn rate is
// 1 + 0.1 × level (1.1 on level 1), over a content folder with two enemies that only stand and die.
class SpawnerTest : public ::testing::Test {
protected:
    SpawnerTest() {
        // The random suffix keeps two test processes running at once from writing into, or
        // deleting, each other's folder.
        root = std::filesystem::temp_directory_path() /
               ("floorbound-spawners-" + std::to_string(std::random_device{}()));
        // Templates are later looked up by the lower-case file name ("grunt"), while objects made
        // from them carry the JSON name ("Grunt"). Files and component type must both be in place
        // before the library loads.
        Write("templates/grunt.json", R"({"name": "Grunt", "components": [{"type": "Enemy"}]})");
        Write("templates/brute.json", R"({"name": "Brute", "components": [{"type": "Enemy"}]})");
        types.RegisterComponent<Enemy>("Enemy");
        ContentErrors errors;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded and the set-up carries on.
        EXPECT_TRUE(library.Load(root / "content", errors)) << errors.Text();

        // Only its references are used; its own start-up is not part of these tests.
        controller.SetEnabled(false);
        controller.levelController = Ref<LevelController>(level);
        controller.internalUpgradeManager = Ref<InternalUpgradeManager>(scaling);
        level.internalUpgradeManager = Ref<InternalUpgradeManager>(scaling);
        level.gameController = Ref<GameController>(controller);
        level.gameContext = Ref<GameContext>(controller);
        // With no milestones a curve is its base value plus the infinite increase for each level,
        // so all three give 1.1 on level 1 and 2.1 on level 11.
        for (const char* id : {"EnemyHP", "EnemyDamage", "EnemySpawnRate"}) {
            MilestoneConfiguration curve;
            curve.uniqueID = id;
            curve.baseValue = 1;
            curve.infiniteIncrease = 0.1f;
            scalingSettings.internalMilestoneUpgrades.push_back(curve);
        }
        scaling.settings = SettingsRef<InternalUpgradeSettings>(&scalingSettings);
        DevLog::SetEnabled(true);
    }
    ~SpawnerTest() override {
        // The log switch is shared by the whole process, so it goes back to the state that
        // wasEnabled took before the constructor body turned it on.
        DevLog::SetEnabled(wasEnabled);
        std::filesystem::remove_all(root);
    }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    CustomSpawnSettings::Wave WaveOf(int amount, std::vector<SpawnOptions> objects = {}) {
        CustomSpawnSettings::Wave wave;
        wave.spawnAmount = amount;
        // An empty list stands for a single grunt option, so a wave that really has no options
        // must be cleared after it is built, as the authoring error test does.
        wave.objects = objects.empty() ? std::vector<SpawnOptions>{Option("grunt")} : std::move(objects);
        return wave;
    }
    SpawnOptions Option(const std::string& name, int probability = 100) {
        SpawnOptions option;
        option.objectTemplate = TemplateRef(library.FindTemplate(name));
        option.spawnProbability = probability;
        return option;
    }

    // A nest with its body, spawn point and spawn parent; not yet initialised.
    EnemySpawner& AddNest(const CustomSpawnSettings& settings) {
        SceneObject& object = scene.CreateObject("Nest", &room);
        nest = &object.AddComponent<EnemySpawner>();
        nest->settings = settings;
        nest->enemyDummy = Ref<Enemy>(scene.CreateObject("Body", &object).AddComponent<Enemy>());
        SceneObject& point = scene.CreateObject("SpawnPoint", &object);
        point.GetTransform().SetPosition(spawnPosition);
        nest->spawnPoint = Ref<SceneObject>(point);
        // Enemies become children of the room, beside the nest and not below it, which is why they
        // stay when the nest is destroyed with its body.
        nest->SetSpawnParent(room);
        return *nest;
    }
    EnemySpawner& StartNest(const CustomSpawnSettings& settings) {
        EnemySpawner& added = AddNest(settings);
        // As the level hands itself to the nests of its room.
        added.level = Ref<LevelController>(level);
        // Initialize already starts the nest: unless time stands still, the first enemy is out
        // when it returns. Time scale and log capture must therefore be set up before StartNest,
        // and listeners added afterwards miss the start of wave 0.
        added.Initialize(level);
        return added;
    }

    // The nest's enemies that still live, in spawn order.
    std::vector<Enemy*> LivingSpawned() const {
        std::vector<Enemy*> living;
        // The list keeps entries for enemies that have died or whose object is gone, so both the
        // reference and the alive flag are checked.
        for (const Ref<SceneObject>& object : nest->spawnedObjects) {
            if (Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr; enemy && enemy->alive) {
                living.push_back(enemy);
            }
        }
        return living;
    }
    void KillAllSpawned() {
        // LivingSpawned returns a separate list, taken before the first kill. The last death can
        // start the next wave and spawn into the nest's own list during this loop; those newcomers
        // are neither visited nor killed.
        for (Enemy* enemy : LivingSpawned()) {
            Kill(*enemy);
        }
    }
    // Damage equal to the current health is just enough to kill, whatever health the scaling gave
    // the enemy.
    static void Kill(Enemy& enemy) { enemy.DoDamage(enemy.health, nullptr, false); }

    // Runs frames for `seconds` of real time; calls `eachFrame` after every frame.
    template <class EachFrame> void Run(float seconds, EachFrame eachFrame) {
        // Stopping half a frame early absorbs the rounding error of the summed frame times:
        // Run(frameTime) gives exactly one frame, and Run(0.5f) gives 30. The count ignores the
        // time scale, so frames also run while game time stands still.
        for (float run = 0; run < seconds - frameTime / 2; run += frameTime) {
            scene.RunFrame(frameTime);
            eachFrame();
        }
    }
    void Run(float seconds) {
        Run(seconds, [] {});
    }

    // Members are built in the order they are declared, and the order matters: the library needs
    // the types, the scene takes pointers to the random source and the library, and the
    // controllers are created inside the scene.
    bool wasEnabled = DevLog::Enabled();
    std::filesystem::path root;
    ContentTypes types;
    ContentLibrary library{types};
    Random random{7};
    Scene scene{"spawners", EngineServices{.random = &random, .content = &library}};
    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    LevelController& level = scene.CreateObject("LevelController").AddComponent<LevelController>();
    InternalUpgradeManager& scaling = scene.CreateObject("Scaling").AddComponent<InternalUpgradeManager>();
    InternalUpgradeSettings scalingSettings;
    SceneObject& room = scene.CreateObject("Room");
    glm::vec3 spawnPosition{2, 0, 5};
    // Points to the nest added last and does not own it; once the scene has destroyed that nest it
    // must not be used.
    EnemySpawner* nest = nullptr;
};

CustomSpawnSettings Continuous() {
    CustomSpawnSettings settings;
    settings.spawnType = SpawnType::Continuous;
    return settings;
}

CustomSpawnSettings Waves(std::vector<CustomSpawnSettings::Wave> waves) {
    CustomSpawnSettings settings;
    settings.spawnType = SpawnType::waves;
    settings.waves = std::move(waves);
    return settings;
}

// Timing is taken from the growth of spawnedObjects, first on level 1 and then on level 11. After
// that the body is killed, to show that the nest goes and its enemies stay.
TEST_F(SpawnerTest, AContinuousNestSpawnsOncePerIntervalAtTheCurrentLevelsRateUntilItsBodyDies) {
    CustomSpawnSettings settings = Continuous();
    settings.spawnSettings = WaveOf(1);
    StartNest(settings);
    std::vector<double> spawnTimes{scene.GetTime().TimeSinceStart()};
    auto recordSpawns = [&] {
        // Every entry beyond those already timed gets the time of the frame just run. This works
        // only while the list does not shrink, so nothing is killed until recording is over.
        while (nest->spawnedObjects.size() > spawnTimes.size()) {
            spawnTimes.push_back(scene.GetTime().TimeSinceStart());
        }
    };
    ASSERT_EQ(nest->spawnedObjects.size(), 1u) << "the first enemy comes at once";

    Run(5, recordSpawns);
    // Spawns fall at about 0, 0.91, 1.82, 2.73, 3.64 and 4.55 s; the seventh would come at about
    // 5.45 s, after the run has ended.
    EXPECT_EQ(spawnTimes.size(), 6u) << "level 1: one every 1 / 1.1 seconds";
    for (std::size_t index = 1; index < spawnTimes.size(); ++index) {
        const double interval = spawnTimes[index] - spawnTimes[index - 1];
        EXPECT_GE(interval, 1 / 1.1 - 1e-4);
        EXPECT_LT(interval, 1 / 1.1 + frameTime + 1e-4);
    }

    // The rate is read again for every spawn: on level 11 the multiplier is 2.1.
    level.currentLevel = 11;
    const std::size_t beforeFaster = spawnTimes.size();
    Run(3, recordSpawns);
    // Starts one later than the first spawn after the change, because the wait before that one
    // began at the old rate. The remaining gaps must be at most 1 / 2.1, about 0.476 s, plus a
    // frame.
    for (std::size_t index = beforeFaster + 1; index < spawnTimes.size(); ++index) {
        EXPECT_LT(spawnTimes[index] - spawnTimes[index - 1], 1 / 2.1 + frameTime + 1e-4);
    }

    const std::vector<Enemy*> spawned = LivingSpawned();
    Kill(*nest->enemyDummy);
    Run(3);
    EXPECT_EQ(scene.Find("Room/Nest"), nullptr) << "the nest is destroyed with its body";
    // In these 3 seconds a living nest would have added about six enemies at the level 11 rate, so
    // an unchanged count shows that it stopped. The dead body is no longer counted either.
    EXPECT_EQ(level.ActiveEnemyCount(), static_cast<int>(spawned.size()))
        << "enemies already out stay in the room";
    for (Enemy* enemy : spawned) {
        EXPECT_TRUE(enemy->alive);
    }
}

TEST_F(SpawnerTest, NothingSpawnsWhileTheTimeScaleIsZero) {
    CustomSpawnSettings settings = Continuous();
    settings.spawnSettings = WaveOf(1);
    // Must come before StartNest, or the first enemy would be out at once.
    scene.GetTime().SetTimeScale(0);
    StartNest(settings);
    Run(3);
    EXPECT_TRUE(nest->spawnedObjects.empty());

    scene.GetTime().SetTimeScale(1);
    Run(frameTime);
    ASSERT_EQ(nest->spawnedObjects.size(), 1u) << "the first enemy comes as soon as time runs";

    // Frozen in the middle of an interval, the interval waits too.
    Run(0.5f);
    scene.GetTime().SetTimeScale(0);
    Run(5);
    scene.GetTime().SetTimeScale(1);
    // The interval is about 0.91 s of game time. Before the freeze 0.5 s had passed, and this
    // makes 0.8 s, still too early; the next 0.2 s reach 1.0 s and bring the second enemy.
    Run(0.3f);
    EXPECT_EQ(nest->spawnedObjects.size(), 1u);
    Run(0.2f);
    EXPECT_EQ(nest->spawnedObjects.size(), 2u);
}

TEST_F(SpawnerTest, AOneOffNestCreatesItsWholeAmountAtOnceAtTheSpawnPoint) {
    CustomSpawnSettings settings;
    settings.spawnType = SpawnType::OneOff;
    settings.spawnSettings = WaveOf(4, {Option("grunt"), Option("brute", 0)});
    StartNest(settings);

    ASSERT_EQ(nest->spawnedObjects.size(), 4u);
    for (const Ref<SceneObject>& spawned : nest->spawnedObjects) {
        ASSERT_TRUE(spawned);
        EXPECT_EQ(spawned->Name(), "Grunt") << "an option of probability 0 is never chosen";
        EXPECT_EQ(spawned->GetTransform().Parent(), &room.GetTransform());
        const glm::vec3 position = spawned->GetTransform().Position();
        EXPECT_FLOAT_EQ(position.x, spawnPosition.x);
        EXPECT_FLOAT_EQ(position.z, spawnPosition.z);
    }
    // The level counts the body as an enemy too, hence 4 + 1.
    EXPECT_EQ(level.ActiveEnemyCount(), 5) << "four enemies and the nest's body";
    Run(5);
    EXPECT_EQ(nest->spawnedObjects.size(), 4u);
}

TEST_F(SpawnerTest, EachWaveStartsWhenTheLastOfTheNestsEnemiesDiesAndTheBodyOutlivesTheLast) {
    // Capturing begins before the nest starts, since the message for wave 0 is written during
    // Initialize.
    const ScopedLogCapture log;
    StartNest(Waves({WaveOf(2), WaveOf(3), WaveOf(1)}));
    // Begins with 0 because wave 0 started before the listener could be added; later waves report
    // themselves.
    std::vector<int> started{0};
    std::vector<int> ended;
    nest->WaveStarted.AddListener([&](int wave) { started.push_back(wave); });
    nest->WaveEnded.AddListener([&](int wave) { ended.push_back(wave); });

    std::vector<std::size_t> spawnedPerWave;
    for (int wave = 0; wave < 3; ++wave) {
        // Long enough for the wave's loop to have spawned everything and ended.
        Run(4);
        spawnedPerWave.push_back(LivingSpawned().size());
        EXPECT_EQ(nest->currentWave, wave);
        // The last of these kills ends the wave and starts the next inside the call, so
        // currentWave is checked beforehand.
        KillAllSpawned();
    }
    EXPECT_EQ(spawnedPerWave, (std::vector<std::size_t>{2, 3, 1}));
    EXPECT_EQ(started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ended, (std::vector<int>{0, 1, 2}));
    std::vector<std::string> messages;
    for (const ScopedLogCapture::Entry& entry : log.Entries()) {
        messages.push_back(entry.message);
    }
    // The number in these messages counts enemies still alive: three in wave 1 give 2, then 1, and
    // the last death logs the end instead. The nest's remaining field is something else, the
    // enemies still to be spawned.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Nest: Started Wave 0", "Nest: 1 remaining", "Nest: Ended Wave 0",
                                        "Nest: Started Wave 1", "Nest: 2 remaining", "Nest: 1 remaining",
                                        "Nest: Ended Wave 1", "Nest: Started Wave 2", "Nest: Ended Wave 2"}));

    Run(5);
    EXPECT_TRUE(nest->spawnedObjects.empty()) << "nothing more after the last wave";
    EXPECT_EQ(level.ActiveEnemyCount(), 1) << "the body still stands";
    EXPECT_NE(scene.Find("Room/Nest"), nullptr);
}

// A wave ends when none of the nest's enemies lives, even if some have yet to spawn. Here one of
// three is out, so a single kill moves on to wave 1, which spawns one and leaves 2 to come.
TEST_F(SpawnerTest, KillingEveryEnemyAsItAppearsStartsTheNextWaveAtTheFirstKill) {
    StartNest(Waves({WaveOf(3), WaveOf(3), WaveOf(3)}));
    ASSERT_EQ(LivingSpawned().size(), 1u);
    KillAllSpawned();
    EXPECT_EQ(nest->currentWave, 1);
    EXPECT_EQ(nest->remaining, 2) << "wave 1 spawned its first enemy at once";
}

TEST_F(SpawnerTest, AnEarlyEndedWaveIsFollowedByAFasterOne) {
    StartNest(Waves({WaveOf(3), WaveOf(4)}));
    Run(0.5f);
    KillAllSpawned(); // wave 0 has spawned one of its three
    ASSERT_EQ(nest->currentWave, 1);

    // Wave 1's own loop spawns at 0.5, 1.5, 2.5 and 3.5 s; wave 0's loop keeps going on wave 1's count,
    // spawning at about 1 and 2 s, so all four are out by about 2 s and no more come.
    Run(1.7f);
    // Wave 1's loop alone would have only two out by now, at 0.5 and 1.5 s. The other two come
    // from wave 0's loop, which takes from the same count.
    EXPECT_EQ(LivingSpawned().size(), 4u);
    EXPECT_EQ(nest->remaining, 0);
    Run(5);
    EXPECT_EQ(nest->spawnedObjects.size(), 4u);
}

TEST_F(SpawnerTest, ADeathElsewhereEndsTheWaveOnlyWhileNoneOfTheNestsEnemiesLives) {
    Enemy& placed = scene.CreateObject("Placed", &room).AddComponent<Enemy>();
    Enemy& secondPlaced = scene.CreateObject("Placed", &room).AddComponent<Enemy>();
    // Registered with the level but not spawned by the nest, so their deaths reach the nest
    // without belonging to its wave.
    level.AddAndInitializeEnemy(placed);
    level.AddAndInitializeEnemy(secondPlaced);

    // Time stands still, so wave 0 has spawned nothing yet.
    scene.GetTime().SetTimeScale(0);
    StartNest(Waves({WaveOf(2), WaveOf(2), WaveOf(2)}));
    Kill(placed);
    EXPECT_EQ(nest->currentWave, 1);

    scene.GetTime().SetTimeScale(1);
    Run(frameTime);
    ASSERT_EQ(LivingSpawned().size(), 2u) << "wave 0's loop and wave 1's were both waiting for time to run";
    // The same kind of death as before, but now two of the nest's own enemies live, so the wave
    // goes on.
    Kill(secondPlaced);
    EXPECT_EQ(nest->currentWave, 1);
}

TEST_F(SpawnerTest, AuthoringErrorsAreLoggedWithTheFieldAndSpawnNothing) {
    struct Case {
        const char* name;
        CustomSpawnSettings settings;
        std::string message;
    };
    CustomSpawnSettings withoutTemplate = Continuous();
    withoutTemplate.spawnSettings = WaveOf(1, {SpawnOptions{}});
    CustomSpawnSettings withoutOptions = Waves({WaveOf(1)});
    withoutOptions.waves[0].objects.clear();
    const Case cases[] = {
        {"no waves", Waves({}), "settings.waves has no wave 0 to start"},
        {"no options", withoutOptions, "settings.waves[0].objects: nothing to spawn"},
        {"no template", withoutTemplate, "settings.spawnSettings.objects[0].template is not set"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ScopedLogCapture log;
        StartNest(testCase.settings);
        Run(2);
        EXPECT_TRUE(log.Contains(testCase.message));
        EXPECT_TRUE(nest->spawnedObjects.empty());
        // Each case adds its own nest to the same room, so the old one is removed and a frame is
        // run before the next begins.
        scene.Destroy(nest->Object());
        Run(frameTime);
    }
}

// An option's share is its probability divided by the sum of the positive ones: 300 of 400 gives
// 0.75. Negative values count as 0, so {0, 50, -50} leaves the whole share to the middle option
// instead of cancelling out.
TEST(SpawnOptions, ProbabilitiesWeightTheChoice) {
    struct Case {
        const char* name;
        std::vector<int> probabilities;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {"the defaults are uniform", {100, 100, 100, 100}, {0.25, 0.25, 0.25, 0.25}},
        {"three to one", {300, 100}, {0.75, 0.25}},
        {"0 and below are never chosen", {0, 50, -50}, {0, 1, 0}},
    };
    constexpr int draws = 4000;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::vector<SpawnOptions> options(testCase.probabilities.size());
        for (std::size_t index = 0; index < options.size(); ++index) {
            options[index].spawnProbability = testCase.probabilities[index];
        }
        // A fixed seed makes each case repeatable. With 4000 draws a share of 0.25 typically
        // strays by about 0.007, well inside the 0.03 allowed.
        Random random(11);
        std::vector<int> chosen(options.size(), 0);
        for (int draw = 0; draw < draws; ++draw) {
            const int choice = ChooseSpawnOption(options, random);
            ASSERT_GE(choice, 0);
            chosen[static_cast<std::size_t>(choice)] += 1;
        }
        for (std::size_t index = 0; index < options.size(); ++index) {
            EXPECT_NEAR(chosen[index] / static_cast<double>(draws), testCase.shares[index], 0.03)
                << "option " << index;
        }
    }
}

// With no option to pick the answer is -1, and the random source stays untouched, so such a call
// does not shift the results of later draws.
TEST(SpawnOptions, NothingToChooseTakesNoDraw) {
    Random random(3);
    const RandomState before = random.SaveState();
    EXPECT_EQ(ChooseSpawnOption({}, random), -1);
    std::vector<SpawnOptions> zero(2);
    zero[0].spawnProbability = 0;
    zero[1].spawnProbability = 0;
    EXPECT_EQ(ChooseSpawnOption(zero, random), -1);
    EXPECT_EQ(random.SaveState(), before);
}

} // namespace
} // namespace floorbound
