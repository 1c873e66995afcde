/*
 * Moves events from the game to a server through the queue file: Deliver commits one on the
 * caller's thread and wakes the worker, whose Run loop takes a batch, posts it and removes it
 * after a 2xx answer. The two threads use separate connections to that file and signal each other
 * through atomics and a flag guarded by the mutex. SetHeld pauses posting while events go on being
 * queued, and the destructor stops the worker and joins it.
 */
#include "game/analytics/NetworkSink.h"

#include "engine/core/EngineLog.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <utility>

namespace floorbound {

namespace {

std::once_flag curlStarted;

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Non-zero aborts the transfer: the sink is being destroyed.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

std::string BatchBody(const DurableQueue::Batch& batch, const std::string& apiKey) {
    // The id and the key are dumped as JSON strings to be quoted and escaped; the events are
    // already JSON text and are joined as they stand.
    std::string body = "{\"batchId\":" + nlohmann::json(batch.id).dump() +
                       ",\"apiKey\":" + nlohmann::json(apiKey).dump() + ",\"events\":[";
    for (std::size_t index = 0; index < batch.events.size(); ++index) {
        body += (index == 0 ? "" : ",") + batch.events[index];
    }
    return body + "]}";
}

} // namespace

std::unique_ptr<NetworkSink> NetworkSink::Start(Options options, std::string& error) {
    std::error_code folderError;
    std::filesystem::create_directories(options.queueFile.parent_path(), folderError);
    std::unique_ptr<DurableQueue> producer = DurableQueue::Open(options.queueFile, error);
    if (!producer) {
        return nullptr;
    }
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<NetworkSink> sink(new NetworkSink(std::move(options), std::move(producer)));
    // Started last, since Run uses the finished object; the raw pointer stays valid because the
    // destructor joins the thread.
    sink->worker = std::thread([raw = sink.get()] { raw->Run(); });
    return sink;
}

NetworkSink::NetworkSink(Options optionsValue, std::unique_ptr<DurableQueue> producerValue)
    : options(std::move(optionsValue)), producer(std::move(producerValue)), held(options.held) {
    queued = producer->Count();
}

NetworkSink::~NetworkSink() {
    stopping = true;
    {
        // Taking the lock keeps the wake-up from falling between the worker's check and its sleep,
        // where it would be lost.
        const std::lock_guard lock(mutex);
        woken = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void NetworkSink::Deliver(std::string_view event) {
    if (!producer->Push(event)) {
        return;
    }
    // The count is this thread's estimate (the worker deletes what was sent); the exact count is read
    // only when the estimate passes the bound.
    if (++queued > options.queueMaxEvents) {
        // With a limit of 100000, an estimate of 100001 leads here. If the worker has meanwhile
        // sent enough, TrimTo finds no excess and returns 0, so nothing is logged.
        if (producer->TrimTo(options.queueMaxEvents) > 0 && !full) {
            EngineLog::Write(LogLevel::warning, "analytics: the queue is full; the oldest events give way");
        }
        queued = producer->Count();
        full = true;
    } else {
        full = false;
    }
    {
        const std::lock_guard lock(mutex);
        woken = true;
    }
    wake.notify_one();
}

void NetworkSink::SetHeld(bool value) {
    // Stored before the wake-up so that the woken worker sees it. Holding needs no wake-up: a post
    // under way goes on, and the next pass of Run stops.
    held = value;
    if (!value) {
        {
            const std::lock_guard lock(mutex);
            woken = true;
        }
        wake.notify_one();
    }
}

bool NetworkSink::Wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex);
    // The flag remembers a signal raised while the worker was busy, so an event queued just after
    // an empty NextBatch does not sit out the full wait.
    wake.wait_for(lock, duration, [this] { return woken || stopping.load(); });
    woken = false;
    return !stopping;
}

void NetworkSink::Run() {
    std::string error;
    std::unique_ptr<DurableQueue> queue = DurableQueue::Open(options.queueFile, error);
    if (!queue) {
        EngineLog::Write(LogLevel::warning, "analytics: " + error + "; nothing is posted");
        return;
    }
    std::chrono::milliseconds retry = options.retryStart;
    while (!stopping) {
        if (held) {
            Wait(std::chrono::seconds(60));
            continue;
        }
        const DurableQueue::Batch batch = queue->NextBatch(options.batchSize, options.installationId);
        if (batch.id.empty()) {
            Wait(std::chrono::seconds(60));
            continue;
        }
        if (Post(BatchBody(batch, options.apiKey))) {
            // Must follow the 2xx answer: a stop or crash before this line leaves the batch to be
            // sent again under the same id.
            queue->Remove(batch.id);
            ++batchesSent;
            retry = options.retryStart;
            continue;
        }
        // A post cut off by shutdown is not counted as a failure.
        if (stopping) {
            break;
        }
        ++failedPosts;
        // A new event does not cut the back-off short: only the wait, or a stop, ends it.
        const auto until = std::chrono::steady_clock::now() + retry;
        while (!stopping && std::chrono::steady_clock::now() < until) {
            Wait(std::chrono::duration_cast<std::chrono::milliseconds>(until -
                                                                       std::chrono::steady_clock::now()));
        }
        // With the default options the waits are 1, 2, 4 and so on up to 256 seconds, then 300,
        // since doubling to 512 passes the cap.
        retry = std::min(retry * 2, options.retryMax);
    }
}

bool NetworkSink::Post(const std::string& body) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        return false;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, options.url.c_str());
    // The address comes from a setting or the command line: it may post over the web and nowhere else.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy this body, so it must live until curl_easy_perform returns.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.requestTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    // libcurl calls the progress callback only with this at 0; otherwise a stop would have to wait
    // for the answer or the timeout.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // An HTTP error status still gives CURLE_OK here, so the status is checked too; with no answer
    // it stays 0. Redirects are not followed, so a 3xx counts as a failure.
    return result == CURLE_OK && status >= 200 && status < 300;
}

} // namespace floorbound
