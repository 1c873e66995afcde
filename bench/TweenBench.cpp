/*
 * Times a frame of running tweens and a frame of animated characters. Both benchmarks add their
 * system to an empty scene, fill it with as many objects as the argument says, and then run frames
 * of a sixtieth of a second. The tweens are set up directly in code. The animator controller is
 * read from JSON built in memory, and its track paths have to match the object hierarchy that the
 * loop creates for each character.
 */
#include "engine/animation/AnimationRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ComponentOperations.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace floorbound {
namespace {

// One frame of 1,000 running tweens: moves, scales and punches, none of them ending.
void TweensSteppedPerFrame(benchmark::State& state) {
    Scene scene("bench");
    AddTweenSystem(scene);
    for (int index = 0; index < state.range(0); ++index) {
        Transform& transform = scene.CreateObject("Tweened").GetTransform();
        // Of 1,000 tweens 334 move, 333 scale and 333 punch. Their lengths of 1.5, 0.7 and 0.4
        // seconds are about 90, 42 and 24 frames, so the three kinds start new loops at different
        // times.
        switch (index % 3) {
        case 0:
            Tweens::Move(transform, {1, 2, 3}, 1.5f).SetLoops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tweens::Scale(transform, {2, 2, 2}, 0.7f).SetLoops(-1).SetEase(Ease::OutElastic);
            break;
        default:
            Tweens::PunchScale(transform, {0.3f, 0.3f, 0}, 0.4f).SetLoops(-1);
            break;
        }
    }
    // Leaves the first step of the new tweens untimed.
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweensSteppedPerFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Footsteps : public Component {
public:
    // Called by name through the "Step" event of the Run state, so it has to be registered under
    // that name.
    void Step() { ++steps; }
    int steps = 0;
};

// One frame of 100 characters, each with a two-layer controller posing six parts and blending a run.
void AnimatorsPerFrame(benchmark::State& state) {
    // One track per part, each swinging from -20 to 20 and back within a second. The first and
    // last keys are equal, so a repeat starts without a jump.
    nlohmann::json pose = nlohmann::json::array();
    for (const char* part : {"Body", "Body/Head", "Body/ArmL", "Body/ArmR", "LegL", "LegR"}) {
        pose.push_back({{"object", part},
                        {"property", "LocalRotation"},
                        {"x",
                         {{"keys",
                           {{{"time", 0}, {"value", -20}},
                            {{"time", 0.5}, {"value", 20}},
                            {{"time", 1}, {"value", -20}}}}}}});
    }
    // nlohmann turns a braced list of pairs that begin with a string into an object and other
    // lists into arrays. The brace depth therefore matters: the additional level around states,
    // transitions and events makes them arrays of objects. Idle and Run lead to each other on
    // opposite values of Running, and Aim is a second layer at half weight using the same pose.
    const nlohmann::json description = {
        {"parameters", {{{"name", "Running"}, {"type", "Bool"}}, {{"name", "RunSpeed"}, {"type", "Float"}}}},
        {"layers",
         {{{"name", "Base"},
           {"states",
            {{{"name", "Idle"},
              {"tracks", pose},
              {"transitions", {{{"destination", "Run"}, {"conditions", {{{"parameter", "Running"}}}}}}}},
             {{"name", "Run"},
              {"speedParameter", "RunSpeed"},
              {"tracks", pose},
              {"events", {{{"time", 0.5}, {"operation", "Step"}}}},
              {"transitions",
               {{{"destination", "Idle"},
                 {"conditions", {{{"parameter", "Running"}, {"mode", "IfNot"}}}}}}}}}}},
          {{"name", "Aim"}, {"weight", 0.5}, {"states", {{{"name", "Aiming"}, {"tracks", pose}}}}}}}};
    ContentErrors errors;
    ContentContext context{errors, "bench", nullptr, nullptr};
    JsonFieldReader reader(description, context, "");
    AnimatorController controller;
    // Problems in the description are gathered in errors, which is why they are checked after the
    // read and before any character is built.
    controller.Fields(reader);
    if (!errors.Empty()) {
        state.SkipWithError(errors.Text().c_str());
        return;
    }
    RegisterOperation<Footsteps>("Step", &Footsteps::Step);
    Scene scene("bench");
    AddAnimationSystem(scene);
    for (int index = 0; index < state.range(0); ++index) {
        SceneObject& character = scene.CreateObject("Character");
        // Head and arms hang below Body while the legs hang directly below the character, giving
        // the paths "Body/Head" and "LegL" that the tracks use.
        SceneObject& body = scene.CreateObject("Body", &character);
        for (const char* part : {"Head", "ArmL", "ArmR"}) {
            scene.CreateObject(part, &body);
        }
        scene.CreateObject("LegL", &character);
        scene.CreateObject("LegR", &character);
        character.AddComponent<Footsteps>();
        auto& animator = character.AddComponent<Animator>();
        animator.SetController(controller);
        // Even-numbered characters are told to run and the others stay idle, so 100 characters
        // split into 50 and 50.
        animator.SetBool("Running", index % 2 == 0);
        animator.SetFloat("RunSpeed", 1.2f);
    }
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AnimatorsPerFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
