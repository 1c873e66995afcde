/*
 * Measures the two sides of the analytics sink: queueing an event on the calling thread, and the
 * worker sending a full queue to a server on this machine. Both benchmarks start the sink held, on
 * a queue file in a new temporary folder, and delete the folder afterwards. The first stays held
 * and times Deliver alone; the second fills the queue with the timer paused, then releases the
 * sink and waits until the expected number of batches is sent.
 */
#include "game/analytics/NetworkSink.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace floorbound {
namespace {

using namespace std::chrono_literals;

// mkdtemp writes the unique name over the X's, so it needs a writable string. A new folder each
// time means that no events are left over from an earlier run.
std::filesystem::path FreshQueueFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "floorbound-bench-analytics-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// The drain benchmark divides by the batch size of 100 to know when it is done, so the two have to
// change together. The queue limit of 1,000,000 is far above the 10,000 events queued at most.
NetworkSink::Options BenchOptions(const std::string& url, const std::filesystem::path& folder, bool held) {
    return NetworkSink::Options{.url = url,
                                .apiKey = "bench",
                                .installationId = "bench",
                                .queueFile = folder / "queue.sqlite",
                                .batchSize = 100,
                                .queueMaxEvents = 1000000,
                                .requestTimeout = 5s,
                                .retryStart = 10ms,
                                .retryMax = 100ms,
                                .held = held};
}

// A typical event line: a run end with its properties.
std::string TypicalEvent(std::int64_t number) {
    // Only the time depends on number: 5 gives 1798945089729.
    return nlohmann::ordered_json{{"type", "event"},
                                  {"name", "Run End"},
                                  {"properties",
                                   {{"Floors Completed", 12},
                                    {"New Record", false},
                                    {"Cause of Death", "Brute"},
                                    {"Floor Name", "Barracks"},
                                    {"Common Upgrades", 3}}},
                                  {"time", 1798945089724 + number},
                                  {"installationId", "5e9adf8487f1487e852d0216afb014f7"},
                                  {"sessionId", 1798945089724}}
        .dump();
}

// What producing one event costs the game's thread: the event is committed to the queue file.
void BM_AnalyticsQueueEvent(benchmark::State& state) {
    const std::filesystem::path folder = FreshQueueFolder();
    std::string error;
    std::unique_ptr<NetworkSink> sink =
        NetworkSink::Start(BenchOptions("http://127.0.0.1:9/", folder, true), error);
    if (!sink) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::int64_t number = 0;
    // Built once outside the loop, so that making the JSON is not timed.
    const std::string event = TypicalEvent(0);
    for (auto _ : state) {
        sink->Deliver(event);
        ++number;
    }
    state.SetItemsProcessed(number);
    // The sink goes first, as its queue file is in the folder.
    sink.reset();
    std::filesystem::remove_all(folder);
}
// A fixed count makes the queue file grow to the same size in each run, which keeps results
// comparable.
BENCHMARK(BM_AnalyticsQueueEvent)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// How fast the worker empties a queue of 10,000 events into a loopback server, in batches of 100.
void BM_AnalyticsDrain(benchmark::State& state) {
    httplib::Server server;
    // Atomic because the server's handler adds to it on another thread.
    std::atomic<std::int64_t> received{0};
    server.Post("/batch", [&](const httplib::Request& request, httplib::Response& response) {
        received += static_cast<std::int64_t>(nlohmann::json::parse(request.body)["events"].size());
        response.status = 200;
    });
    // Bound before the thread starts, because the system picks the port and the URL needs it.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listening([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/batch";
    constexpr std::int64_t events = 10000;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = FreshQueueFolder();
        std::string error;
        std::unique_ptr<NetworkSink> sink = NetworkSink::Start(BenchOptions(url, folder, true), error);
        for (std::int64_t number = 0; number < events; ++number) {
            sink->Deliver(TypicalEvent(number));
        }
        received = 0;
        state.ResumeTiming();
        // The timed part starts here: nothing was sent while the queue filled.
        sink->SetHeld(false);
        // 10,000 events in batches of 100 make 100 batches. Polling every 100 microseconds can add
        // about one such pause to the result.
        while (sink->BatchesSent() < events / 100) {
            std::this_thread::sleep_for(100us);
        }
        state.PauseTiming();
        sink.reset();
        std::filesystem::remove_all(folder);
        // The timer has to be running again when the iteration ends, as the next one begins by
        // pausing it.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * events);
    // Stopping makes listen_after_bind return; without it the join would wait forever.
    server.stop();
    listening.join();
}
// Wall time, because the work happens on other threads while this one mostly sleeps, and its own
// CPU time would miss it.
BENCHMARK(BM_AnalyticsDrain)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace floorbound
