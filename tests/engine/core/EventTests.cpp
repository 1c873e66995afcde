/*
 * Checks how an event orders, skips and drops its listeners, and how a weak reference behaves once
 * its target is destroyed. The listeners write into locals they capture by reference, so a test
 * invokes the event and then reads the order or the count from those locals. Owners end their
 * lives through a unique_ptr reset or by leaving scope, with no explicit unsubscribing.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace floorbound {
namespace {

using ::testing::ElementsAre;

struct Owner : Tracked {};

TEST(Event, ListenersRunInTheOrderAdded) {
    Event<int> event;
    std::vector<std::string> calls;
    event.AddListener([&](int value) { calls.push_back("a" + std::to_string(value)); });
    event.AddListener([&](int value) { calls.push_back("b" + std::to_string(value)); });
    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("a1", "b1"));
}

TEST(Event, ListenersOfDestroyedOwnersAreSkipped) {
    Event<> event;
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    event.AddListener(*owner, [&] { ++calls; });
    event.AddListener([&] { calls += 10; });
    event.Invoke();
    owner.reset();
    event.Invoke();
    // The first invocation adds 1 and 10; the second adds only 10, as the owner is gone: 11 + 10 =
    // 21.
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

// A list invoked only at the end (a state dump, quitting) must not keep what every short-lived listener
// held: over a long session that was memory growing without bound.
TEST(Event, ListenersOfDestroyedOwnersAreDroppedEvenIfTheListIsNeverInvoked) {
    Event<> event;
    const auto held = std::make_shared<int>(0);
    const Owner survivor;
    event.AddListener(survivor, [held] {});
    for (int added = 0; added < 10000; ++added) {
        const Owner shortLived;
        event.AddListener(shortLived, [held] {});
    }
    // Each listener copies the shared pointer, so its use count shows how many closures are still
    // stored. Nothing has invoked the event yet, so dropping them cannot wait for Invoke; the
    // bound leaves room for some dead ones.
    EXPECT_LT(held.use_count(), 100);
    int calls = 0;
    event.AddListener(survivor, [&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(Event, ChangesDuringAnInvocationAreSafe) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and so sees the id
    // assigned further down.
    ListenerId second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("first")) << "a removed listener is not called; an added one waits";
    calls.clear();
    event.Invoke();
    // This invocation adds another listener, which waits in turn, so "added" appears once.
    EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST(Event, AListenerMayRemoveItselfAndNestedInvocationsWork) {
    Event<int> event;
    std::vector<int> seen;
    ListenerId self = 0;
    self = event.AddListener([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) {
            event.Invoke(1);
            event.RemoveListener(self);
        }
    });
    event.Invoke(0);
    event.Invoke(2);
    // The nested call runs at depth 1 and removes nothing; the outer one then removes the
    // listener, so 2 is not seen.
    EXPECT_THAT(seen, ElementsAre(0, 1));
}

TEST(Ref, ReadsNullOnceTheTargetIsGone) {
    auto owner = std::make_unique<Owner>();
    Ref<Owner> reference(*owner);
    Ref<Tracked> base = reference;
    EXPECT_TRUE(reference);
    EXPECT_EQ(base.Get(), owner.get());
    owner.reset();
    EXPECT_FALSE(reference);
    EXPECT_FALSE(base);
    EXPECT_EQ(reference, Ref<Owner>());
}

} // namespace
} // namespace floorbound
