/*
 * Checks that mistakes in authored animation data are reported with the file and field they sit
 * in. The first test feeds faulty controller JSON straight through ReadController and compares the
 * error text. The second writes a small content tree to disk and loads it through ContentLibrary,
 * because whether a template has the objects its controller poses can be judged only with both at
 * hand. It then removes the faulty template, loads again and plays the remaining one in a scene.
 */
#include "engine/content/ContentLibrary.h"
#include "tests/engine/animation/AnimatorScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace floorbound {
namespace {

using ::testing::HasSubstr;

// One faulty controller and the text its error must contain. The match is on a substring, so a
// case may leave out the file name or the start of the field path.
struct BrokenController {
    const char* json;
    const char* expected;
};

// The cases cover names that resolve to nothing, condition modes that don't suit the parameter's
// type, values out of range, duplicates, unknown fields and wrong JSON types. Indices in the paths
// count from 0, and a duplicate is reported at its second occurrence: two tracks of "Arm" give
// tracks[1]. Those tracks name no property, yet the message says LocalRotation, which is the
// default.
TEST(AnimatorController, ErrorsNameTheFileAndTheField) {
    const BrokenController cases[] = {
        {R"({"layers": []})", "content/settings/test.json: layers: a controller needs at least one layer"},
        {R"({"layers": [{"states": [{"name": "Idle", "transitions": [{"destination": "Rn", "hasExitTime": true}]}]}]})",
         "content/settings/test.json: layers[0].states[0].transitions[0].destination: no state named \"Rn\""},
        {R"({"parameters": [{"name": "Running", "type": "Bool"}], "layers": [{"states": [{"name": "Idle"}],
             "anyStateTransitions": [{"destination": "Idle", "conditions": [{"parameter": "Runing"}]}]}]})",
         "layers[0].anyStateTransitions[0].conditions[0].parameter: no parameter named \"Runing\""},
        {R"({"parameters": [{"name": "Running", "type": "Bool"}], "layers": [{"states": [{"name": "Idle",
             "transitions": [{"destination": "Idle", "conditions": [{"parameter": "Running", "mode": "Greater"}]}]}]}]})",
         "transitions[0].conditions[0].mode: mode \"Greater\" does not apply to the Bool parameter "
         "\"Running\""},
        {R"({"parameters": [{"name": "Fire", "type": "Trigger"}], "layers": [{"states": [{"name": "Idle",
             "transitions": [{"destination": "Idle", "conditions": [{"parameter": "Fire", "mode": "IfNot"}]}]}]}]})",
         "mode \"IfNot\" does not apply to the Trigger parameter \"Fire\""},
        {R"({"layers": [{"states": [{"name": "Idle", "transitions": [{"destination": "Idle"}]}]}]})",
         "layers[0].states[0].transitions[0]: a transition needs a condition or an exit time"},
        {R"({"parameters": [{"name": "RunSpeed", "type": "Bool"}],
             "layers": [{"states": [{"name": "Run", "speedParameter": "RunSpeed"}]}]})",
         "layers[0].states[0].speedParameter: the speed parameter \"RunSpeed\" must be a Float"},
        {R"({"layers": [{"states": [{"name": "Attack", "events": [{"time": 1.5, "operation": "Shoot"}]}]}]})",
         "layers[0].states[0].events[0].time: an event's time is a normalised time from 0 to 1"},
        {R"({"layers": [{"states": [{"name": "Attack", "length": 0}]}]})",
         "layers[0].states[0].length: a state's length must be above 0"},
        {R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Idle"}]}]})",
         "layers[0].states[1].name: a second state named \"Idle\" in this layer"},
        {R"({"layers": [{"defaultState": "Walk", "states": [{"name": "Idle"}]}]})",
         "layers[0].defaultState: no state named \"Walk\" in this layer"},
        {R"({"layers": [{"weight": 2, "states": [{"name": "Idle"}]}]})",
         "layers[0].weight: a layer weight is from 0 to 1"},
        {R"({"layers": [{"states": [{"name": "Idle", "tracks": [{"object": "Arm"}, {"object": "Arm"}]}]}]})",
         "layers[0].states[0].tracks[1]: a second track of \"Arm\" LocalRotation in this state"},
        {R"({"layers": [{"states": [{"name": "Idle", "lenght": 2}]}]})",
         "layers[0].states[0].lenght: unknown field"},
        {R"({"layers": [{"states": [{"name": "Idle", "loop": "yes"}]}]})",
         "layers[0].states[0].loop: expected true or false, found string"},
        {R"({"parameters": [{"name": "Hit", "type": "Signal"}], "layers": [{"states": [{"name": "Idle"}]}]})",
         "parameters[0].type: unknown name \"Signal\" (one of: Bool, Trigger, Float, Int)"},
    };
    for (const BrokenController& test : cases) {
        // Fresh for each case, so an error from an earlier case can't satisfy a later one.
        ContentErrors errors;
        auto controller = testing::ReadController(test.json, errors);
        // The JSON is printed on failure because the loop gives no other sign of which case
        // failed.
        EXPECT_THAT(errors.Text(), HasSubstr(test.expected)) << test.json;
    }
}

TEST(AnimatorController, AnAnimatorNeedsItsPosedObjectsInItsTemplate) {
    // The random suffix keeps test processes that run at the same time out of each other's
    // directory.
    const auto root = std::filesystem::temp_directory_path() /
                      ("floorbound-animation-" + std::to_string(std::random_device{}()));
    // Creates the parent directories first, since an ofstream does not. The stream is a temporary,
    // so the file is flushed and closed when the statement ends, before the library reads it.
    auto write = [&](const std::string& relative, const std::string& text) {
        const auto file = root / "content" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    write("settings/animation/hero.json",
          R"({"type": "AnimatorController", "layers": [{"states": [{"name": "Wave",
        "tracks": [{"object": "Body/Arm", "property": "LocalRotation", "x": {"keys": [{"time": 0, "value": 30}]}}]}]}]})");
    // This template has Body/Arm, the path the controller's track names, and must load without an
    // error.
    write("templates/hero.json", R"({"components": [{"type": "Animator", "controller": "animation/hero"}],
        "children": [{"name": "Body", "children": [{"name": "Arm"}]}]})");
    // The same animator without the Arm child: the one fault in the tree.
    write("templates/armless.json", R"({"components": [{"type": "Animator", "controller": "animation/hero"}],
        "children": [{"name": "Body"}]})");
    ContentTypes types;
    // The library is built over these types, and the files name AnimatorController and Animator,
    // so they are registered before loading.
    RegisterAnimationTypes(types);
    ContentLibrary library(types);
    ContentErrors errors;
    EXPECT_FALSE(library.Load(root / "content", errors));
    // Exactly one error also shows that the hero template was accepted.
    EXPECT_EQ(errors.Count(), 1u) << errors.Text();
    EXPECT_THAT(errors.Text(),
                HasSubstr("content/templates/armless.json: controller: the animator of \"armless\" has "
                          "no object \"Body/Arm\" below it, which its controller animates"));

    std::filesystem::remove(root / "content/templates/armless.json");
    // A separate collector, because the first still holds the error of the failed load. The
    // library itself is reused, so this also covers loading again after a failure.
    ContentErrors none;
    ASSERT_TRUE(library.Load(root / "content", none)) << none.Text();
    Scene scene("content");
    // This test builds its own scene rather than using AnimatorScene, so it adds the system that
    // animates it.
    AddAnimationSystem(scene);
    SceneObject* hero = library.Instantiate(scene, *library.FindTemplate("hero"));
    ASSERT_NE(hero, nullptr);
    scene.RunFrame(0.1f);
    // A single key holds its value at all times, so the pitch is 30 degrees after one frame.
    EXPECT_NEAR(EulerDegreesFromRotation(hero->GetTransform().Find("Body/Arm")->LocalRotation()).x, 30.0f,
                1e-3f);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace floorbound
