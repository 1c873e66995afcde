/*
 * Exercises the analytics sinks against real files, sockets and processes: rotation, batching,
 * failed posts, a full queue and a killed game. Events are small JSON objects numbered by "n", so
 * a test delivers a range of numbers and compares it with what came out at the other end. In the
 * network tests events go from Deliver into a queue file, and the sink's worker posts them in
 * batches to a loopback server. The server's handler runs on another thread and shares its records
 * with the test under a mutex, so tests poll with Eventually before they compare.
 */
#include "game/analytics/DurableQueue.h"
#include "game/analytics/LocalFileSink.h"
#include "game/analytics/NetworkSink.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace floorbound {
namespace {

using namespace std::chrono_literals;

// Declared first in the tests that use it, so it is destroyed last, after the sinks and servers
// whose files lie in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::path(::testing::TempDir()) / "floorbound-analytics-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // mutable buffer.
        folder = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        // The overload taking an error code keeps a failed removal from throwing out of a
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path operator/(const std::string& name) const { return folder / name; }

private:
    std::filesystem::path folder;
};

// A loopback HTTP server that records every batch posted and answers as the test says: 200, 500, or a
// hang longer than the client waits.
class TestServer {
public:
    enum class Answer { accept, reject, hang };

    TestServer() {
        // Each post uses up one scripted answer; with none left the answer is accept. After
        // Then({reject, reject}) the first two posts fail and the third is kept.
        server.Post("/batch", [this](const httplib::Request& request, httplib::Response& response) {
            const nlohmann::json body = nlohmann::json::parse(request.body);
            Answer now;
            {
                // The lock ends before the hang below, so the test can still read the records
                // while a post is left waiting.
                const std::lock_guard lock(mutex);
                posts.push_back(body);
                now = answers.empty() ? Answer::accept : answers.front();
                if (!answers.empty()) {
                    answers.erase(answers.begin());
                }
                if (now == Answer::accept) {
                    // Keyed by batch id: a batch posted again under the same id replaces itself
                    // instead of adding its events a second time.
                    accepted[body["batchId"].get<std::string>()] = body["events"];
                }
            }
            if (now == Answer::hang) {
                // Three times the 200 ms request timeout set in Options, so the client has given
                // up before the 200 is sent. The batch was not added to the accepted ones.
                std::this_thread::sleep_for(600ms);
            }
            response.status = now == Answer::reject ? 500 : 200;
        });
        // The port is bound here, before Listen, so Url() is already valid when a sink is
        // configured or a process is forked.
        port = server.bind_to_any_port("127.0.0.1");
    }
    ~TestServer() { Stop(); }

    void Listen() {
        thread = std::thread([this] { server.listen_after_bind(); });
        // Returns only once the server reports that it is running, so a post or a Stop that
        // follows does not race its start.
        while (!server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    void Stop() {
        server.stop();
        // Makes Stop harmless when Listen was never called or the thread is already joined. The
        // destructor relies on it, and the join keeps handlers from using members that are being
        // destroyed.
        if (thread.joinable()) {
            thread.join();
        }
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/batch"; }
    void Then(std::vector<Answer> next) {
        const std::lock_guard lock(mutex);
        answers = std::move(next);
    }
    // The events of the accepted batches, each batch id counted once, in the order the events carry.
    std::vector<int> AcceptedEvents() {
        const std::lock_guard lock(mutex);
        std::vector<int> events;
        for (const auto& [id, batch] : accepted) {
            for (const nlohmann::json& event : batch) {
                events.push_back(event["n"].get<int>());
            }
        }
        // The map yields batches by id, not by the order they were sent. Sorting allows a
        // comparison with Range, and an event that came in under two different ids still shows up
        // twice.
        std::sort(events.begin(), events.end());
        return events;
    }
    // A batch the server keeps without answering through the usual route.
    void Accept(const nlohmann::json& body) {
        const std::lock_guard lock(mutex);
        accepted[body["batchId"].get<std::string>()] = body["events"];
    }
    std::vector<nlohmann::json> Posts() {
        const std::lock_guard lock(mutex);
        return posts;
    }

    // Public so that a test can add a route of its own or bind a chosen port; whoever rebinds must
    // also set port, since Url() is built from it.
    httplib::Server server;
    int port = 0;

private:
    std::thread thread;
    std::mutex mutex;
    std::vector<Answer> answers;
    std::vector<nlohmann::json> posts;
    std::map<std::string, nlohmann::json> accepted;
};

// Timings are short so that several failed attempts and their waits fit into the five seconds
// Eventually allows. The timeout must stay below the server's 600 ms hang, or a hung post would
// count as answered.
NetworkSink::Options Options(const std::string& url, const std::filesystem::path& queue) {
    return NetworkSink::Options{.url = url,
                                .apiKey = "key",
                                .installationId = "install",
                                .queueFile = queue,
                                .batchSize = 10,
                                .queueMaxEvents = 1000,
                                .requestTimeout = 200ms,
                                .retryStart = 20ms,
                                .retryMax = 80ms};
}

std::unique_ptr<NetworkSink> StartSink(NetworkSink::Options options) {
    std::string error;
    std::unique_ptr<NetworkSink> sink = NetworkSink::Start(std::move(options), error);
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
    EXPECT_TRUE(sink) << error;
    return sink;
}

// Half-open like Range: Deliver(sink, 0, 5) sends 0 to 4 and matches Range(0, 5).
void Deliver(AnalyticsSink& sink, int from, int to) {
    for (int n = from; n < to; ++n) {
        sink.Deliver(nlohmann::json{{"n", n}}.dump());
    }
}

std::vector<int> Range(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n < to; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

// Opens the queue file on its own, beside any running sink, so it counts what has reached the file
// rather than what the sink holds in memory.
std::int64_t QueueCount(const std::filesystem::path& file) {
    std::string error;
    return DurableQueue::Open(file, error)->Count();
}

// Waits (in real time: the worker is a thread) until `done` or five seconds have passed.
template <class Done> bool Eventually(Done done) {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(5ms);
    }
    // One last look after the deadline, in case the condition came true during the final sleep.
    return done();
}

TEST(LocalFileSinkTests, WritesOneLineAnEventAndRotatesBySize) {
    ScratchFolder folder;
    const std::filesystem::path file = folder / "events.jsonl";
    {
        // An event takes 26 or 27 characters plus its line end, so at most three fit in 100 bytes
        // and twelve events force several rotations. The scope closes the sink before the files
        // are read.
        LocalFileSink sink(file, 100);
        for (int n = 0; n < 12; ++n) {
            sink.Deliver(nlohmann::json{{"n", n}, {"pad", "xxxxxxxxxx"}}.dump());
        }
    }
    const auto lines = [](const std::filesystem::path& path) {
        std::vector<int> numbers;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            numbers.push_back(nlohmann::json::parse(line)["n"].get<int>());
        }
        return numbers;
    };
    EXPECT_LE(std::filesystem::file_size(file), 100u);
    const std::vector<int> older = lines(LocalFileSink::RotatedFile(file));
    const std::vector<int> newer = lines(file);
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    // The newest events are in the file, the ones just before them in the rotated one; none is cut.
    EXPECT_EQ(newer.back(), 11);
    // Consecutive numbers across the two files show that nothing was lost at the last rotation.
    // Events from earlier rotations are not looked for.
    EXPECT_EQ(older.back() + 1, newer.front());
}

TEST(NetworkSinkTests, PostsEveryEventOnceInBatchesAndEmptiesTheQueue) {
    ScratchFolder folder;
    TestServer server;
    server.Listen();
    // Held while the events arrive, so that the worker finds them all queued and the first batch is full.
    NetworkSink::Options options = Options(server.Url(), folder / "queue.sqlite");
    options.held = true;
    auto sink = StartSink(options);
    Deliver(*sink, 0, 25);
    sink->SetHeld(false);
    ASSERT_TRUE(Eventually([&] { return server.AcceptedEvents().size() == 25; }));
    EXPECT_EQ(server.AcceptedEvents(), Range(0, 25));
    const nlohmann::json first = server.Posts().front();
    EXPECT_EQ(first["apiKey"], "key");
    // 25 events with a batch size of 10 need at least three posts; the first must be full.
    EXPECT_EQ(first["events"].size(), 10u);
    // The server records a batch before its answer reaches the sink, so the queue may empty a
    // little after the last event is seen.
    EXPECT_TRUE(Eventually([&] { return QueueCount(folder / "queue.sqlite") == 0; }));
}

// A failed post keeps its batch; the same batch, by id, is posted again after the back-off.
TEST(NetworkSinkTests, RetriesRejectedAndHungPostsWithTheSameBatch) {
    for (const TestServer::Answer failure : {TestServer::Answer::reject, TestServer::Answer::hang}) {
        ScratchFolder folder;
        TestServer server;
        server.Then({failure, failure});
        server.Listen();
        auto sink = StartSink(Options(server.Url(), folder / "queue.sqlite"));
        Deliver(*sink, 0, 5);
        ASSERT_TRUE(Eventually([&] { return server.AcceptedEvents().size() == 5; }));
        const std::vector<nlohmann::json> posts = server.Posts();
        // Two scripted failures and the post that was accepted. A hung post is recorded as well,
        // since the handler stores the body before it sleeps.
        ASSERT_EQ(posts.size(), 3u);
        EXPECT_EQ(posts[0]["batchId"], posts[2]["batchId"]);
        EXPECT_EQ(server.AcceptedEvents(), Range(0, 5));
        EXPECT_GE(sink->FailedPosts(), 2);
    }
}

// A server that dies while a batch is on its way: the connection ends without an answer.
TEST(NetworkSinkTests, ResendsABatchWhenTheServerDiesMidBatch) {
    ScratchFolder folder;
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    const int reuse = 1;
    // The same port is bound again below while the old connection may still linger, hence the
    // address reuse.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    // The address was bound with port 0, which lets the system pick a free one; this reads back
    // which.
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    listen(listener, 4);
    std::thread dying([listener] {
        const int connection = accept(listener, nullptr, nullptr);
        char part[64];
        // Takes at most 64 bytes of the request and closes without a reply, so the sink cannot
        // know whether its batch arrived.
        static_cast<void>(recv(connection, part, sizeof part, 0));
        close(connection);
        close(listener);
    });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/batch";
    auto sink = StartSink(Options(url, folder / "queue.sqlite"));
    Deliver(*sink, 0, 5);
    // The listener must be closed before the new server can take over its port.
    dying.join();
    // The server comes back on the same port.
    TestServer server;
    server.server.bind_to_port("127.0.0.1", port);
    server.port = port;
    server.Listen();
    ASSERT_TRUE(Eventually([&] { return server.AcceptedEvents().size() == 5; }));
    EXPECT_EQ(server.AcceptedEvents(), Range(0, 5));
    // At least one, not exactly one: retries made while nothing listens on the port fail too.
    EXPECT_GE(sink->FailedPosts(), 1);
}

TEST(NetworkSinkTests, HoldsEverythingUntilReleased) {
    ScratchFolder folder;
    TestServer server;
    server.Listen();
    NetworkSink::Options options = Options(server.Url(), folder / "queue.sqlite");
    options.held = true;
    auto sink = StartSink(options);
    Deliver(*sink, 0, 5);
    // There is no event to wait for when nothing should happen, so the test gives the worker a
    // fixed time in which a wrong post would show.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(server.Posts().empty());
    EXPECT_EQ(QueueCount(folder / "queue.sqlite"), 5);
    sink->SetHeld(false);
    ASSERT_TRUE(Eventually([&] { return server.AcceptedEvents().size() == 5; }));
}

TEST(NetworkSinkTests, AFullQueueDropsItsOldestEvents) {
    ScratchFolder folder;
    NetworkSink::Options options = Options("http://127.0.0.1:9/batch", folder / "queue.sqlite");
    options.held = true;
    options.queueMaxEvents = 10;
    auto sink = StartSink(options);
    Deliver(*sink, 0, 25);
    // Shuts the sink down before the queue is opened and read directly.
    sink.reset();
    std::string error;
    auto queue = DurableQueue::Open(folder / "queue.sqlite", error);
    // Asks for more than the limit of 10, so surplus events would show. Of 0 to 24 the oldest
    // fifteen are dropped and 15 to 24 stay.
    const DurableQueue::Batch batch = queue->NextBatch(100, "install");
    std::vector<int> kept;
    for (const std::string& event : batch.events) {
        kept.push_back(nlohmann::json::parse(event)["n"].get<int>());
    }
    EXPECT_EQ(kept, Range(15, 25));
}

// The game is killed while its batch is with a server that has not answered. The next process posts
// the same batch again, under the same id, with everything queued after it: the server, dropping ids it
// has seen, has every event exactly once.
TEST(NetworkSinkTests, AGameKilledMidBatchLosesNothingAndSendsNothingTwice) {
    ScratchFolder folder;
    const std::filesystem::path queue = folder / "queue.sqlite";
    TestServer server;
    // The server keeps the first batch, but its answer comes only after the game is gone.
    std::atomic<bool> received{false};
    server.server.Post("/slow", [&](const httplib::Request& request, httplib::Response& response) {
        server.Accept(nlohmann::json::parse(request.body));
        received = true;
        std::this_thread::sleep_for(300ms);
        response.status = 200;
    });
    const std::string slowUrl = "http://127.0.0.1:" + std::to_string(server.port) + "/slow";
    // Forks before Listen, because a forked child gets only the calling thread; the server's
    // thread must belong to the parent alone.
    const pid_t game = fork();
    if (game == 0) {
        NetworkSink::Options options = Options(slowUrl, queue);
        // Far longer than the server's 300 ms delay, so the post is still open, not timed out,
        // when the game is killed.
        options.requestTimeout = 10s;
        std::string error;
        auto sink = NetworkSink::Start(options, error);
        Deliver(*sink, 0, 15);
        // The processes share no memory, so a file tells the parent that all fifteen events were
        // delivered.
        std::ofstream(folder / "delivered") << "15";
        // Keeps the child alive until SIGKILL. It must not return into the test, where its
        // destructors would remove the parent's folder.
        pause();
        _exit(0);
    }
    server.Listen();
    ASSERT_TRUE(Eventually([&] { return received.load() && std::filesystem::exists(folder / "delivered"); }));
    kill(game, SIGKILL);
    // Waits until the process is really gone, so that it no longer has the queue file open when
    // the parent reads it.
    waitpid(game, nullptr, 0);
    // The killed game's batch was formed and kept, with the events after it queued.
    EXPECT_EQ(QueueCount(queue), 15);
    std::string error;
    const std::string keptBatch = DurableQueue::Open(queue, error)->NextBatch(10, "install").id;

    auto restarted = StartSink(Options(server.Url(), queue));
    Deliver(*restarted, 15, 20);
    ASSERT_TRUE(Eventually([&] { return server.AcceptedEvents().size() == 20; }));
    EXPECT_EQ(server.AcceptedEvents(), Range(0, 20));
    // The /slow route stores its batch through Accept and leaves Posts() alone, so the front is
    // the restarted sink's first post. Under a new id its events would have been counted twice
    // above.
    EXPECT_EQ(server.Posts().front()["batchId"], keptBatch);
    EXPECT_TRUE(Eventually([&] { return QueueCount(queue) == 0; }));
}

} // namespace
} // namespace floorbound
