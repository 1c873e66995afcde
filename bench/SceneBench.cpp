#include "engine/content/ContentLibrary.h"
#include "engine/core/Event.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace floorbound {
namespace {

class Ticking : public Component {
public:
    void Update() override { value += 1.0f; }
    float value = 0;
};

class Waiting : public Component {
public:
    Routine EveryFrame() {
        // Never finishes, so the number of live routines stays constant over the whole
        // measurement.
        while (true) {
            ++resumes;
            co_await NextFrame();
        }
    }
    int resumes = 0;
};

// One frame of 10,000 components that each override the per-frame hook.
void ComponentsUpdatedPerFrame(benchmark::State& state) {
    Scene scene("bench");
    for (int index = 0; index < state.range(0); ++index) {
        scene.CreateObject("Ticking").AddComponent<Ticking>();
    }
    // An untimed first frame keeps one-time start-up work of the new components out of the loop.
    scene.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    // Counts single updates: 10,000 components over 50 iterations would be 500,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ComponentsUpdatedPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of 10,000 routines that each wait for the next frame.
void RoutinesResumedPerFrame(benchmark::State& state) {
    Scene scene("bench");
    auto& owner = scene.CreateObject("Owner").AddComponent<Waiting>();
    for (int index = 0; index < state.range(0); ++index) {
        // Every call of EveryFrame creates a separate coroutine, so a single component ends up
        // owning all of them.
        owner.StartRoutine(owner.EveryFrame());
    }
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RoutinesResumedPerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One invocation of a listener list with 1,000 listeners, half of them bound to an owner.
void EventDispatchToListeners(benchmark::State& state) {
    Event<int> event;
    Tracked owner;
    int total = 0;
    for (int index = 0; index < state.range(0); ++index) {
        // Even indices add and odd ones subtract. With 1,000 listeners the 500 additions and 500
        // subtractions cancel, so total is back at 0 after each Invoke and cannot overflow however
        // long the loop runs.
        if (index % 2 == 0) {
            event.AddListener([&total](int value) { total += value; });
        } else {
            event.AddListener(owner, [&total](int value) { total -= value; });
        }
    }
    for (auto _ : state) {
        event.Invoke(1);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(EventDispatchToListeners)->Arg(1000);

class Part : public Component {
public:
    float weight = 1;
    Ref<SceneObject> anchor;
    // Pairs the JSON keys with the members. The names have to match the keys used in the template
    // text below.
    template <class Visitor> void Fields(Visitor& visit) {
        visit("weight", weight);
        visit("anchor", anchor);
    }
};

// Instantiating a template of 50 objects (1 root, 7 branches of 7 leaves), each with a component whose
// field is read and whose reference is resolved; the copies are destroyed in the timed loop too.
void InstantiateFiftyObjectTemplate(benchmark::State& state) {
    ContentTypes types;
    // The registered name is what the "type" entries in the JSON refer to, and it has to be known
    // before the library loads them.
    types.RegisterComponent<Part>("Part");
    nlohmann::json root = {{"name", "Root"}, {"components", {{{"type", "Part"}, {"weight", 2}}}}};
    for (int branch = 0; branch < 7; ++branch) {
        nlohmann::json branchObject = {{"name", "Branch" + std::to_string(branch)},
                                       {"components", {{{"type", "Part"}, {"anchor", ""}}}}};
        for (int leaf = 0; leaf < 7; ++leaf) {
            // The child list does not exist at first; nlohmann creates a null value on access and
            // push_back turns it into an array. Each leaf's anchor names the branch above it.
            branchObject["children"].push_back(
                {{"name", "Leaf" + std::to_string(leaf)},
                 {"position", {leaf, 0, branch}},
                 {"components", {{{"type", "Part"}, {"anchor", "Branch" + std::to_string(branch)}}}}});
        }
        root["children"].push_back(branchObject);
    }
    const auto folder = std::filesystem::temp_directory_path() / "floorbound-bench-content";
    std::filesystem::create_directories(folder / "templates");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before Load reads it.
    std::ofstream(folder / "templates" / "tree.json") << root.dump();
    ContentLibrary library(types);
    ContentErrors errors;
    if (!library.Load(folder, errors)) {
        state.SkipWithError(errors.Text().c_str());
        return;
    }
    const Template& tree = *library.FindTemplate("tree");
    Scene scene("bench");
    for (auto _ : state) {
        SceneObject* copy = library.Instantiate(scene, tree);
        scene.Destroy(*copy);
        // This frame is timed as well, so the figure includes one pass over the scene on top of
        // creating and destroying the copy.
        scene.RunFrame(1.0f / 60.0f);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(InstantiateFiftyObjectTemplate)->Unit(benchmark::kMicrosecond);

class Counted : public Component {
public:
    void OnDestroy() override { ++destroyed; }
    static inline std::int64_t destroyed = 0;
};

// Destroying one object with N children (each with a component) among N other objects, in the frame
// that frees them: the time per object should not grow with N.
void DestroyObjectWithChildren(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>("bench");
        for (int index = 0; index < count; ++index) {
            scene->CreateObject("Bystander");
        }
        SceneObject& parent = scene->CreateObject("Parent");
        for (int index = 0; index < count; ++index) {
            scene->CreateObject("Child", &parent).AddComponent<Counted>();
        }
        state.ResumeTiming();
        scene->Destroy(parent);
        scene->RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DestroyObjectWithChildren)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
