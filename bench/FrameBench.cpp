// The whole game's frame, headless, as the bot and the tests run it: its time and its heap allocations,
// counted by replacing the global allocation functions of this program.

#include "engine/app/ApplicationOptions.h"
#include "engine/app/ApplicationServices.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLibrary.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/scene/ApplicationControl.h"
#include "engine/scene/Scene.h"
#include "game/RegisterGame.h"
#include "game/core/BaseGameController.h"
#include "game/core/GameController.h"
#include "game/debug/Bot.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/run/LevelCharacter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

namespace {

// Runs from program start and is never reset, so readers take the difference of two loads. It is
// constant-initialised, which makes it usable by allocations that happen before main. Frees are
// not counted.
std::atomic<std::uint64_t> allocationCount{0};

// Shared by the replaced forms of operator new. It reports failure as null, which the throwing
// forms turn into bad_alloc and the nothrow forms pass on. The count goes up before the attempt,
// so failed ones are included.
void* CountedAllocation(std::size_t size, std::size_t alignment) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the callers would take for running out of memory, while
    // operator new must give a non-null pointer even for zero bytes.
    if (size == 0) {
        size = 1;
    }
    // aligned_alloc is given a size that is a multiple of the alignment, so the size is rounded
    // up: 100 bytes at alignment 64 become 163 / 64 * 64 = 128.
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(size)
                       : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    return memory;
}

} // namespace

void* operator new(std::size_t size) {
    if (void* memory = CountedAllocation(size, alignof(std::max_align_t))) {
        return memory;
    }
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once and throws in the
// same way.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* memory = CountedAllocation(size, static_cast<std::size_t>(alignment))) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size, alignof(std::max_align_t));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocation(size, alignof(std::max_align_t));
}
// Memory from both malloc and aligned_alloc is released with free, so every delete form below does
// the same and ignores the size and alignment it is given. A change of allocator in
// CountedAllocation has to be matched in all of them.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

namespace floorbound {
namespace {

// A fixed step, so game time depends on the number of frames and not on how fast they run: 600
// frames are ten seconds of play.
constexpr float frameTime = 1.0f / 60.0f;

// Ignores what the game asks of its application, so the benchmark alone decides when frames run,
// and a quit or reload request leaves the loaded scene in place. The reported rate of 60 agrees
// with `frameTime`.
class BenchApplication : public ApplicationControl {
public:
    void SetTargetFrameRate(int) override {}
    int TargetFrameRate() const override { return 60; }
    void SetScreenSleepAllowed(bool) override {}
    void Quit() override {}
    void ReloadScene() override {}
};

// The shipped game, headless, in a fresh data folder, with the seed 1 and no tutorial: what
// `floorbound --headless --seed 1 --skip-tutorial` plays, run frame by frame from here.
class HeadlessGame {
public:
    // `room`: the template every floor is built from, or empty for the shipped run of rooms.
    HeadlessGame(const std::string& room, bool withBot) {
        // The process id keeps benchmark programs running at the same time out of each other's
        // folder. Clearing it first stops data left by an earlier process with the same id from
        // affecting the run.
        dataFolder =
            std::filesystem::temp_directory_path() / ("floorbound-frame-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataFolder);
        options.headless = true;
        options.seed = 1;
        options.skipTutorial = true;
        options.bot = withBot;
        options.dataFolder = dataFolder;
        ApplicationServices::OpenResult opened = ApplicationServices::Open(options);
        if (!opened.services) {
            error = opened.error;
            return;
        }
        services = std::move(opened.services);
        // The types must be registered before the library loads, as the content is read against
        // them. `types` is a member declared before `content` and so outlives it.
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
        content = std::make_unique<ContentLibrary>(types);
        ContentErrors errors;
        if (!content->Load(std::filesystem::path(FLOORBOUND_SOURCE_DIR) / "content", errors)) {
            error = "the shipped content does not load: " + errors.Text();
            return;
        }
        scene = std::make_unique<Scene>("bench", services->ForScenes(*content, application));
        // The systems go in before the scene file is loaded, so its objects are created in a scene
        // that already has them.
        AddEngineSystems(*scene, *content, nullptr);
        if (!content->LoadScene(*scene, options.sceneFile, errors)) {
            error = "the scene does not load: " + errors.Text();
            return;
        }
        // Has to follow LoadScene, because Levels() finds the level controller through the loaded
        // game controller, and precede the first frame, so that the forced template is in place
        // when a room is built.
        if (!room.empty()) {
            const Template* forced = content->FindTemplate(room);
            LevelController* levels = Levels();
            if (!forced || !levels) {
                error = "no room " + room + " or no level controller";
                return;
            }
            levels->forceTestLevel = true;
            levels->testLevelTemplate = TemplateRef(forced);
        }
        if (withBot) {
            // The cast gives null if what AddBot returns is not an input driver; RunFrame then
            // leaves the input undriven.
            bot = dynamic_cast<InputDriver*>(AddBot(*scene, options));
        }
    }

    // The scene goes first because it uses the content and the services, and the data folder last,
    // once the services that were opened on it are gone. Resetting a pointer that a failed
    // constructor never filled does nothing, and the error_code overload keeps a failed removal
    // from throwing out of the destructor.
    ~HeadlessGame() {
        scene.reset();
        content.reset();
        services.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }

    // The order matters: the input starts its new frame, the bot writes into it, and only then
    // does the scene run and read it. The run time advances by the same step as the scene.
    void RunFrame() {
        Input& input = services->FrameInput();
        input.BeginFrame();
        if (bot) {
            bot->DriveInput(input);
        }
        scene->RunFrame(frameTime);
        services->AdvanceRunTime(frameTime);
    }

    // Reads a static, so the controller belongs to the process and not to this object; keep only
    // one HeadlessGame alive at a time.
    GameController* Game() const { return BaseGameController::gameController.Get(); }
    LevelController* Levels() const {
        GameController* game = Game();
        return game ? game->levelController.Get() : nullptr;
    }
    // In a room with a living character.
    bool InRoom() const {
        const LevelController* levels = Levels();
        return levels && levels->GetCurrentLevelSettings() && levels->character &&
               levels->character->IsAlive();
    }

    // Empty when construction succeeded. Otherwise `services` or `scene` may be null, so RunFrame
    // must not be called.
    std::string error;

private:
    ApplicationOptions options;
    std::filesystem::path dataFolder;
    BenchApplication application;
    std::unique_ptr<ApplicationServices> services;
    ContentTypes types;
    std::unique_ptr<ContentLibrary> content;
    std::unique_ptr<Scene> scene;
    InputDriver* bot = nullptr;
};

// The timed frames alone, in a function of their own so that a profiler can be pointed at them
// (valgrind --tool=callgrind --toggle-collect='*RunMeasuredFrames*').
[[gnu::noinline]] void RunMeasuredFrames(benchmark::State& state, HeadlessGame& game) {
    for (auto _ : state) {
        game.RunFrame();
    }
}

// A steady frame of a cleared room: the character stands in an empty room, its gateway open. Nothing is
// built or destroyed, so the frame should allocate nothing.
void FrameOfAClearedRoom(benchmark::State& state) {
    HeadlessGame game("rooms/tutorial_01_first_steps", false);
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    // Past the splash, into the room, past its fades.
    for (int frame = 0; frame < 120; ++frame) {
        game.RunFrame();
    }
    // No bot plays here, so the run is started by a direct call after two seconds of game time;
    // the 600 frames that follow give it ten more.
    if (GameloopController* gameloop = game.Game()->gameloopController.Get()) {
        gameloop->StartGame();
    }
    for (int frame = 0; frame < 600; ++frame) {
        game.RunFrame();
    }
    if (!game.InRoom()) {
        state.SkipWithError("the run did not reach its first room");
        return;
    }
    // Taken after the warm-up, so loading and building the room are not counted. The library may
    // call this whole function several times while it settles on an iteration count, each time
    // with a new game.
    const std::uint64_t allocationsBefore = allocationCount.load();
    RunMeasuredFrames(state, game);
    // An average over the timed frames: 300 allocations in 1000 frames show as 0.3, so any value
    // above zero means that some frame allocated.
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocationCount.load() - allocationsBefore) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(FrameOfAClearedRoom)->Unit(benchmark::kMicrosecond);

// The bot's play of the shipped rooms from the first one: the average frame, and the heap allocations of
// in-room frames apart from the two frames around each room build (which may allocate).
void FrameOfTheBotsPlay(benchmark::State& state) {
    HeadlessGame game("", true);
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    for (int frame = 0; frame < 600; ++frame) {
        game.RunFrame();
    }
    std::uint64_t steadyAllocations = 0;
    std::int64_t steadyFrames = 0;
    std::int64_t allocatingFrames = 0;
    // Used only to compare addresses and never dereferenced.
    const void* lastRoom = nullptr;
    int framesSinceBuild = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocationCount.load();
        game.RunFrame();
        // Read straight after the frame, so the bookkeeping below stays out of the count.
        const std::uint64_t made = allocationCount.load() - before;
        const LevelController* levels = game.Levels();
        const void* room = levels ? levels->GetCurrentLevelSettings() : nullptr;
        // The frame in which the room changes gets 0 and the next one 1, both left out; the third
        // gets 2 and is the first to count as steady. As `lastRoom` starts null, a room already
        // entered during the warm-up is treated as just built.
        framesSinceBuild = room == lastRoom ? framesSinceBuild + 1 : 0;
        lastRoom = room;
        if (game.InRoom() && framesSinceBuild >= 2) {
            steadyAllocations += made;
            ++steadyFrames;
            allocatingFrames += made > 0 ? 1 : 0;
        }
    }
    // At least 1, so that a run with no steady frame reports zeros instead of dividing by zero.
    // With 38 allocations spread over 19 of 19000 steady frames, the counters show 0.002
    // allocations a frame and a share of 0.001 frames allocating.
    const double frames = static_cast<double>(std::max<std::int64_t>(steadyFrames, 1));
    state.counters["steady allocations/frame"] = static_cast<double>(steadyAllocations) / frames;
    state.counters["steady frames allocating"] = static_cast<double>(allocatingFrames) / frames;
    state.counters["steady frames"] = static_cast<double>(steadyFrames);
}
// A fixed count makes each run cover the same stretch of play, 20000 / 60 or about 333 seconds of
// game time, where a count chosen by the library would change which rooms enter the average.
BENCHMARK(FrameOfTheBotsPlay)->Iterations(20000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
