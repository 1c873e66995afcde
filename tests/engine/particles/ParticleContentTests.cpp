/*
 * Checks that a particle emitter written as JSON arrives with its ranges, curves, shapes and enum
 * names converted, and that bad values are reported by file and field. The fixture registers the
 * particle types before a ContentLibrary is built from them. Tests write a template, load the
 * content folder, and then either instantiate the template in a scene or inspect the collected
 * error text.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/particles/DeactivateOnParticlesFinished.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace floorbound {
namespace {

using ::testing::HasSubstr;

struct ParticleContent : ::testing::Test {
    // A random suffix gives the fixture its own folder, so tests running at the same time do not
    // overwrite or delete each other's files.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("floorbound-particles-" + std::to_string(std::random_device{}()));
    ContentTypes types;
    ParticleContent() { RegisterParticleTypes(types); }
    ~ParticleContent() override { std::filesystem::remove_all(root); }
    void Write(const std::string& relative, const std::string& text) {
        // Files go into a content folder below the root, the same folder the tests pass to Load.
        // Error messages name files from that folder on, as in content/templates/bad.json.
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
};

TEST_F(ParticleContent, EmittersAreAuthoredWithRangesColoursCurvesAndShapes) {
    Write("templates/sparks.json", R"({"components": [
        {"type": "ParticleSystem", "duration": 1, "looping": false, "startLifetime": [0.5, 1.5],
         "startSpeed": 3, "startColour": [[1, 0, 0, 1], [1, 1, 0, 1]], "simulationSpace": "world",
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
         "shape": {"shapeType": "sphere", "radius": 0.5},
         "colourOverLifetime": {"enabled": true, "colour": {"keys": [{"time": 1, "colour": [1, 1, 1, 0]},
                                                                      {"time": 0, "colour": [1, 1, 1, 1]}]}},
         "sizeOverLifetime": {"enabled": true, "size": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}},
         "collision": {"enabled": true, "collidesWith": 1024, "bounce": 0.3},
         "billboardShape": "softCircle"},
        {"type": "DeactivateOnParticlesFinished"}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    ASSERT_TRUE(library.Load(root / "content", errors)) << errors.Text();
    Scene scene("particle content");
    SceneObject* sparks = library.Instantiate(scene, *library.FindTemplate("sparks"));
    ASSERT_NE(sparks, nullptr);
    const auto* emitter = sparks->GetComponent<ParticleSystem>();
    ASSERT_NE(emitter, nullptr);
    // A two-element array gives the two ends of a range, while the single number for startSpeed
    // gives a constant one.
    EXPECT_EQ(emitter->startLifetime.min, 0.5f);
    EXPECT_EQ(emitter->startLifetime.max, 1.5f);
    EXPECT_TRUE(emitter->startSpeed.IsConstant());
    EXPECT_EQ(emitter->startColour.max, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(emitter->simulationSpace, ParticleSimulationSpace::world);
    ASSERT_EQ(emitter->emission.bursts.size(), 1u);
    EXPECT_EQ(emitter->emission.bursts[0].count, 12);
    EXPECT_EQ(emitter->shape.shapeType, ParticleShapeType::sphere);
    // The keys are written with time 1 first. Once sorted, alpha falls from 1 at time 0 to 0 at
    // time 1, so a quarter of the way along it is 0.75.
    EXPECT_EQ(emitter->colourOverLifetime.colour.Evaluate(0.25f), glm::vec4(1, 1, 1, 0.75f)) << "keys sorted";
    EXPECT_FLOAT_EQ(emitter->sizeOverLifetime.size.Evaluate(1), 0);
    EXPECT_EQ(emitter->collision.collidesWith, 1024);
    EXPECT_EQ(emitter->billboardShape, BillboardShape::softCircle);
    EXPECT_NE(sparks->GetComponent<DeactivateOnParticlesFinished>(), nullptr);
}

TEST_F(ParticleContent, BadValuesNameTheirField) {
    // Three separate mistakes sit in one component: a wrong element count, a wrong type inside a
    // range, and an unknown name in a nested object. Loading must report all of them rather than
    // end at the first.
    Write("templates/bad.json", R"({"components": [{"type": "ParticleSystem", "startSize": [1, 2, 3],
        "startColour": [[1, 0, 0, 1], "red"], "shape": {"shapeType": "torus"}}]})");
    ContentLibrary library(types);
    ContentErrors errors;
    EXPECT_FALSE(library.Load(root / "content", errors));
    EXPECT_THAT(errors.Text(),
                HasSubstr("content/templates/bad.json: components[0](ParticleSystem).startSize: "
                          "expected a number or [min, max]"));
    // The index points at the second colour of the range, as the first one is valid.
    EXPECT_THAT(errors.Text(),
                HasSubstr("components[0](ParticleSystem).startColour[1]: expected an array of 4"));
    EXPECT_THAT(errors.Text(),
                HasSubstr("components[0](ParticleSystem).shape.shapeType: unknown name \"torus\""));
}

} // namespace
} // namespace floorbound
