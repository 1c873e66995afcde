/*
 * Checks what PreferencesStore leaves on disk when its process is killed without warning.
 * KillChildAfter forks a writer, waits for a delay or a ready byte, sends SIGKILL and reaps the
 * child; the parent then opens the same file and inspects it. One test kills a busy writer again
 * and again, the other kills an idle one that holds unsaved changes. The child reports its own
 * failures through exit codes 2 to 4.
 */
#include "engine/services/PreferencesStore.h"

#include "engine/core/EngineLog.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace floorbound {
namespace {

// Runs work in a forked child and kills it with SIGKILL once waitUntilReady returns; the child never returns
// into the test. work may report readiness by SignalReady on the pipe it is given; waitUntilReady gets the
// other end. Fails the test when the child ended any other way than by the kill.
void KillChildAfter(const std::function<void(int readyPipe)>& work,
                    const std::function<void(int readyPipe)>& waitUntilReady) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        work(pipeEnds[1]);
        // _exit skips destructors and exit handlers, so the child can't run the test framework's
        // or the parent's clean-up.
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early makes the read
    // return 0 instead of blocking for ever.
    close(pipeEnds[1]);
    // A failed assertion in the callback returns only from the callback, so the child is still
    // killed and reaped below.
    waitUntilReady(pipeEnds[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(pipeEnds[0]);
    // On Linux the raw status holds the exit code times 256, so a failed save, _exit(3), is
    // printed as 768.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended by itself with status " << status;
}

void SignalReady(int readyPipe) {
    const char ready = 1;
    if (write(readyPipe, &ready, 1) != 1) {
        _exit(4);
    }
}

void WaitForReady(int readyPipe) {
    char ready = 0;
    ASSERT_EQ(read(readyPipe, &ready, 1), 1) << "the child ended before it was ready";
}

PreferencesStore& OpenInChild(const std::filesystem::path& file) {
    // Static so that the returned reference stays valid. A second call in the same process would
    // replace the store behind the first reference.
    static PreferencesStore::OpenResult opened;
    opened = PreferencesStore::Open(file);
    if (!opened.store) {
        _exit(2);
    }
    return *opened.store;
}

const std::array<std::string, 8> counterKeys = {"counter0", "counter1", "counter2", "counter3",
                                                "counter4", "counter5", "counter6", "counter7"};

// Rewrites every key to the next number and saves, for ever.
[[noreturn]] void WriteConsistentStatesForever(const std::filesystem::path& file) {
    PreferencesStore& store = OpenInChild(file);
    // Continues from the number saved before the last kill, so states keep rising across children.
    // An empty file gives 1.
    for (std::int32_t state = store.GetInt(counterKeys[0], 0) + 1;; ++state) {
        for (const std::string& key : counterKeys) {
            store.SetInt(key, state);
        }
        // All values derive from state, so a file that mixes two saves would show itself.
        store.SetFloat("half", static_cast<float>(state) * 0.5f);
        store.SetString("label", "state " + std::to_string(state));
        if (!store.Save()) {
            _exit(3);
        }
    }
}

TEST(PreferencesStoreCrashTest, AKilledWriterAlwaysLeavesAWholeEarlierSavedState) {
    const ScratchFolder scratch;
    const std::filesystem::path file = scratch / "preferences.db";
    // A constant seed repeats the same delays from run to run with the same standard library.
    std::mt19937 random(20261223);
    // Delays from 0 to 12 milliseconds let a kill strike before, between or during saves.
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 12000);
    const ScopedLogCapture log;
    std::int32_t lastState = 0;

    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::chrono::microseconds delay(killDelayMicroseconds(random));
        // Assertions inside the helper return only from the helper; this wrapper ends the test as
        // well.
        ASSERT_NO_FATAL_FAILURE(KillChildAfter([&](int) { WriteConsistentStatesForever(file); },
                                               [&](int) { std::this_thread::sleep_for(delay); }));

        // Opened after the child is gone and closed at the end of the turn, so no store is open in
        // the parent at the next fork.
        const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        const PreferencesStore& store = *opened.store;
        const std::int32_t state = store.GetInt(counterKeys[0], 0);
        for (const std::string& key : counterKeys) {
            ASSERT_EQ(store.GetInt(key, 0), state) << key;
        }
        // State 0 means no save has succeeded yet, so the other two values may be missing.
        if (state > 0) {
            ASSERT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(state) * 0.5f);
            ASSERT_EQ(store.GetString("label", ""), "state " + std::to_string(state));
        }
        // Equal is allowed, since a child may be killed before its first save.
        ASSERT_GE(state, lastState) << "a saved state was lost";
        lastState = state;
    }
    RecordProperty("savedStates", lastState);
    EXPECT_GT(lastState, 0) << "the writer never got to save, so the kills proved nothing";
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
}

TEST(PreferencesStoreCrashTest, ChangesMadeAfterTheLastSaveAreLostWhenTheProcessIsKilled) {
    using Step = std::function<void(PreferencesStore&)>;
    struct Case {
        const char* name;
        Step unsaved;
        // nullopt means that the key must be absent after reopening.
        std::vector<std::pair<std::string, std::optional<std::int32_t>>> expected;
    };
    const Case cases[] = {
        {"a new key",
         [](PreferencesStore& store) { store.SetInt("new", 3); },
         {{"a", 1}, {"new", std::nullopt}}},
        {"a changed value", [](PreferencesStore& store) { store.SetInt("a", 2); }, {{"a", 1}}},
        {"a changed type", [](PreferencesStore& store) { store.SetString("a", "text"); }, {{"a", 1}}},
        {"a deleted key", [](PreferencesStore& store) { store.DeleteKey("a"); }, {{"a", 1}, {"b", 2}}},
        {"DeleteAll", [](PreferencesStore& store) { store.DeleteAll(); }, {{"a", 1}, {"b", 2}}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ScratchFolder scratch;
        const std::filesystem::path file = scratch / "preferences.db";

        ASSERT_NO_FATAL_FAILURE(KillChildAfter(
            [&](int readyPipe) {
                PreferencesStore& store = OpenInChild(file);
                store.SetInt("a", 1);
                store.SetInt("b", 2);
                if (!store.Save()) {
                    _exit(3);
                }
                testCase.unsaved(store);
                // Sent after the unsaved change, so the kill can't come before it.
                SignalReady(readyPipe);
                // Idles without leaving the scope, so the store is never destroyed. The loop is
                // needed because pause returns after a handled signal.
                for (;;) {
                    pause();
                }
            },
            WaitForReady));

        const PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        for (const auto& [key, value] : testCase.expected) {
            EXPECT_EQ(opened.store->HasKey(key), value.has_value()) << key;
            // An absent key returns the default -1; the HasKey check above tells this from a
            // stored -1.
            EXPECT_EQ(opened.store->GetInt(key, -1), value.value_or(-1)) << key;
        }
    }
}

} // namespace
} // namespace floorbound
