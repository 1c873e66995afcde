#pragma once

#include "game/analytics/AnalyticsSink.h"
#include "game/analytics/DurableQueue.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace floorbound {

// Posts the events to an HTTP server in batches, from a worker thread. Each event is committed to the
// durable queue when it is delivered and deleted only once the server answered its batch with a 2xx
// status, so events survive a crash of the game and a server that fails, hangs or dies; a batch is
// resent with the same id (at least once: the server drops a batch id it has seen). Failures wait
// twice as long each time, from retryStart up to retryMax.
//
// The body of a post: {"batchId": ID, "apiKey": KEY, "events": [EVENT, ...]}.
class NetworkSink : public AnalyticsSink {
public:
    struct Options {
        std::string url;
        std::string apiKey;
        std::string installationId;
        std::filesystem::path queueFile;
        int batchSize = 100;
        std::int64_t queueMaxEvents = 100000;
        std::chrono::milliseconds requestTimeout{10000};
        std::chrono::milliseconds retryStart{1000};
        std::chrono::milliseconds retryMax{300000};
        // While held, events are queued and nothing is posted.
        bool held = false;
    };

    // Opens the queue and starts the worker, which first sends what an earlier process left queued;
    // null, with `error` set, when the queue cannot be opened.
    static std::unique_ptr<NetworkSink> Start(Options options, std::string& error);
    // Stops the worker, abandoning a post in flight (its batch stays queued).
    ~NetworkSink() override;
    NetworkSink(const NetworkSink&) = delete;
    NetworkSink& operator=(const NetworkSink&) = delete;

    void Deliver(std::string_view event) override;
    // Releasing wakes the worker at once.
    void SetHeld(bool held);
    bool IsHeld() const { return held; }

    // Batches accepted and failed posts since the start; for tests and benchmarks.
    std::int64_t BatchesSent() const { return batchesSent; }
    std::int64_t FailedPosts() const { return failedPosts; }

private:
    NetworkSink(Options options, std::unique_ptr<DurableQueue> producer);
    void Run();
    // True when the server accepted the body with a 2xx status.
    bool Post(const std::string& body);
    // Waits up to `duration` or until woken; false once stopping.
    bool Wait(std::chrono::milliseconds duration);

    Options options;
    std::unique_ptr<DurableQueue> producer;
    std::int64_t queued = 0;
    // Whether the queue was full at the last event: a full queue is logged once, not per event.
    bool full = false;
    std::atomic<bool> held;
    std::atomic<bool> stopping{false};
    std::atomic<std::int64_t> batchesSent{0};
    std::atomic<std::int64_t> failedPosts{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
    std::thread worker;
};

} // namespace floorbound
