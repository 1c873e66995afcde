/*
 * Fires particle and camera-shake hooks by hand and checks which burst and shake number result,
 * where the burst lands and how pooled copies are reused. The fixture writes two burst templates
 * to a temporary folder, loads them and gives them to a ParticleController, while a recording
 * component takes the camera's place. Tests build a PizzazzOnEvent, call DoPizzazz and then read
 * the recorder and the controller's pools. The content must be loaded before the controller gets
 * its templates, and those must be set before OnInitialize.
 */
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterGame.h"
#include "game/effects/CameraShaker.h"
#include "game/effects/ParticleController.h"
#include "game/effects/PizzazzOnEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace floorbound {
namespace {

// Counts the shakes asked for, by number.
class ShakeRecorder : public Component, public CameraShaker {
public:
    void ShakeByNumber(int shakeID) override { shakes.push_back(shakeID); }
    std::vector<int> shakes;
};

// A particle controller over two pooled bursts (numbers 0 and 1) in a scene that simulates particles,
// with a recorder in place of the camera.
class EffectHookTest : public ::testing::Test {
protected:
    EffectHookTest() {
        // The random suffix gives each fixture a folder of its own, so tests running side by side
        // do not overwrite or delete each other's templates.
        root = std::filesystem::temp_directory_path() /
               ("floorbound-effects-" + std::to_string(std::random_device{}()));
        // A rate of zero leaves just the burst of 5 at time 0, so live particles can be counted
        // exactly: three bursts give 15. A burst is over after at most 0.1 s of duration plus 0.2
        // s of lifetime.
        for (const char* name : {"spark", "smoke"}) {
            Write(std::string("templates/") + name + ".json", std::string(R"({"name": ")") + name + R"(",
              "components": [{"type": "ParticleSystem", "duration": 0.1, "looping": false,
                              "startLifetime": [0.2, 0.2], "drawsFromSharedRandom": false,
                              "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 5}]}},
                             {"type": "DeactivateOnParticlesFinished"}]})");
        }
        // Both sets of types are registered before Load, because the templates name their
        // components by type.
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        ContentErrors errors;
        EXPECT_TRUE(library.Load(root / "content", errors)) << errors.Text();
        AddParticleSimulation(scene);
        // The position in this list is the particle number that hooks and FireParticles use: spark
        // is 0, smoke is 1.
        controller.particles = {TemplateRef(library.FindTemplate("spark")),
                                TemplateRef(library.FindTemplate("smoke"))};
        controller.cameraShaker = InterfaceRef<CameraShaker>(recorder);
        // Called by hand once the fields are filled. Copies() expects two pools from here on, even
        // before anything has played.
        controller.OnInitialize();
    }
    ~EffectHookTest() override { std::filesystem::remove_all(root); }

    void Write(const std::string& relative, const std::string& text) {
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file) << text;
    }
    // A hook whose entries answer for the given layers, entry N playing burst N and shake N.
    static PizzazzOnEvent Hook(const std::vector<std::vector<int>>& entryLayers) {
        PizzazzOnEvent hook;
        hook.enabled = true;
        // With allLayers off the hook goes by its list of entries; a test that wants the other
        // path switches it on afterwards.
        hook.allLayers = false;
        for (std::size_t index = 0; index < entryLayers.size(); ++index) {
            PizzazzOnLayer entry;
            for (int layer : entryLayers[index]) {
                entry.targetLayers.push_back({layer});
            }
            entry.shake = entry.emitParticles = true;
            // Shake and burst share the entry's index, so one number tells which entry played.
            // Hook({{10}, {12}}) answers layer 10 with number 0 and layer 12 with number 1.
            entry.shakeID = entry.particleID = static_cast<int>(index);
            hook.effects.push_back(entry);
        }
        return hook;
    }
    // Copies of each burst made so far, by particle number.
    std::vector<std::size_t> Copies() const {
        std::vector<std::size_t> copies;
        for (const Ref<ParticlePool>& pool : controller.pools) {
            // Counts playing and finished copies alike, so the number shows whether a burst made a
            // new copy or took an old one. A null pool counts as 0.
            copies.push_back(pool ? pool->particles.size() : 0);
        }
        return copies;
    }

    std::filesystem::path root;
    ContentTypes types;
    // Declaration order matters: the library is built from the types, the scene points at the
    // library, and the components below live in the scene. Destruction runs the other way, so the
    // scene goes before the library it points at.
    ContentLibrary library{types};
    Scene scene{"effects", EngineServices{.content = &library}};
    ParticleController& controller = scene.CreateObject("Effects").AddComponent<ParticleController>();
    ShakeRecorder& recorder = scene.CreateObject("Camera").AddComponent<ShakeRecorder>();
    SceneObject& where = scene.CreateObject("Where");
};

struct LayerCase {
    const char* name;
    std::vector<std::vector<int>> entryLayers;
    bool allLayers;
    int layer;
    // The entry played (its burst and shake number), -1 for none.
    int played;
};

class HookLayers : public EffectHookTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(HookLayers, PlayTheEntryThatAnswersForTheLayer) {
    const LayerCase& given = GetParam();
    PizzazzOnEvent hook = Hook(given.entryLayers);
    hook.allLayers = given.allLayers;
    hook.allLayerEffects.shake = hook.allLayerEffects.emitParticles = true;
    // The effect for all layers carries number 1. In the row that lists layer 12 as entry 0, a
    // result of 1 therefore shows that the list was passed over.
    hook.allLayerEffects.shakeID = hook.allLayerEffects.particleID = 1;
    hook.DoPizzazz(&controller, where.GetTransform(), given.layer);
    // This branch has to return, because -1 cast to size_t would index far outside the expected
    // counts below.
    if (given.played < 0) {
        EXPECT_TRUE(recorder.shakes.empty());
        EXPECT_EQ(Copies(), (std::vector<std::size_t>{0, 0}));
        return;
    }
    EXPECT_EQ(recorder.shakes, std::vector<int>{given.played});
    std::vector<std::size_t> expected{0, 0};
    expected[static_cast<std::size_t>(given.played)] = 1;
    EXPECT_EQ(Copies(), expected);
}

// In the first row both entries list layer 12, yet only number 0 may play; an entry that also
// fired would add a second shake and a smoke copy.
INSTANTIATE_TEST_SUITE_P(Cases, HookLayers,
                         ::testing::Values(LayerCase{"FirstListedEntryWins", {{10, 12}, {12}}, false, 12, 0},
                                           LayerCase{"LaterEntryForItsOwnLayer", {{10}, {12}}, false, 12, 1},
                                           LayerCase{"NoEntryForTheLayer", {{10}, {14}}, false, 12, -1},
                                           LayerCase{"AllLayersOverridesTheList", {{12}}, true, 12, 1},
                                           LayerCase{"AllLayersAnswersAnUnlistedLayer", {{10}}, true, 31, 1}),
                         [](const ::testing::TestParamInfo<LayerCase>& testCase) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters and digits.
                             return std::string(testCase.param.name);
                         });

TEST_F(EffectHookTest, ADisabledHookOrAFalseConditionPlaysNothing) {
    PizzazzOnEvent disabled = Hook({{12}});
    disabled.enabled = false;
    disabled.DoPizzazz(&controller, where.GetTransform(), 12);
    // The last argument is the condition. This hook is enabled and lists the layer, so the false
    // condition alone holds it back.
    Hook({{12}}).DoPizzazz(&controller, where.GetTransform(), 12, false);
    EXPECT_TRUE(recorder.shakes.empty());
    EXPECT_EQ(Copies(), (std::vector<std::size_t>{0, 0}));
    EXPECT_EQ(controller.ParticlesAlive(), 0);
}

TEST_F(EffectHookTest, ACollisionPointPlacesTheBurstUnlessItIsZero) {
    PizzazzOnEvent hook = Hook({{12}});
    hook.effects[0].shake = false;
    hook.effects[0].emitFrom = EmissionSource::CollisionPoint;
    where.GetTransform().SetPosition({1, 0, 2});
    hook.DoPizzazz(&controller, where.GetTransform(), 12, true, glm::vec3(4, 0, 5));
    // At 0.01 s the first burst is still playing, so the second call needs a copy of its own and
    // both positions can be compared.
    scene.RunFrame(0.01f);
    // A zero point counts as no collision point, and the burst falls back to the transform's
    // position (1, 0, 2).
    hook.DoPizzazz(&controller, where.GetTransform(), 12, true, glm::vec3(0));
    const std::vector<Ref<ParticleSystem>>& copies = controller.pools[0]->particles;
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->Object().GetTransform().Position(), glm::vec3(4, 0, 5));
    EXPECT_EQ(copies[1]->Object().GetTransform().Position(), glm::vec3(1, 0, 2));
}

TEST_F(EffectHookTest, OverlappingBurstsGetCopiesOfTheirOwnAndFinishedCopiesAreReused) {
    for (int burst = 0; burst < 3; ++burst) {
        controller.FireParticles(0, glm::vec3(static_cast<float>(burst), 0, 0), glm::vec3(0));
    }
    scene.RunFrame(0.02f);
    EXPECT_EQ(Copies(), (std::vector<std::size_t>{3, 0}));
    EXPECT_EQ(controller.ParticlesAlive(), 15);

    // Once they have played out, the copies turn inactive and the next bursts take them again.
    for (int frame = 0; frame < 40; ++frame) {
        scene.RunFrame(0.02f);
    }
    EXPECT_EQ(controller.ParticlesAlive(), 0);
    controller.FireParticles(0, glm::vec3(0), glm::vec3(0));
    // No frame runs between the two calls, so they need two different copies; both come from the
    // three already made.
    controller.FireParticles(0, glm::vec3(0), glm::vec3(0));
    EXPECT_EQ(Copies(), (std::vector<std::size_t>{3, 0}));
    // A negative number names no burst and must leave the pools as they were.
    controller.FireParticles(-1, glm::vec3(0), glm::vec3(0));
    EXPECT_EQ(Copies(), (std::vector<std::size_t>{3, 0}));
}

} // namespace
} // namespace floorbound
