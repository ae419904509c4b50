// Static multicast events: listeners by owner, called in the order added, and safe to change during a raise.

#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Supplies three distinct addresses that stay put for a whole test. The event is given only these
// addresses as owner keys; the numbers themselves are not used.
struct Owners {
    int first, second, third;
};

TEST(Event, RaiseCallsEveryListenerInTheOrderAddedWithTheArguments) {
    Event<int, const std::string&> event;
    Owners o{};
    Calls calls;
    event.add(&o.first, [&](int n, const std::string& s) { calls.push_back("first " + std::to_string(n) + s); });
    event.add(&o.second, [&](int n, const std::string& s) { calls.push_back("second " + std::to_string(n) + s); });

    event.raise(7, "!");

    EXPECT_EQ(calls, (Calls{"first 7!", "second 7!"}));
}

// One remove takes one listener, not all of the owner's: with "first a", "second", "first b"
// added, removing the first owner drops "first b" and leaves the other two in order.
TEST(Event, RemoveTakesTheOwnersLatestListenerAndHasListenersFollows) {
    Event<> event;
    Owners o{};
    Calls calls;
    EXPECT_FALSE(event.hasListeners());
    event.add(&o.first, [&] { calls.push_back("first a"); });
    event.add(&o.second, [&] { calls.push_back("second"); });
    event.add(&o.first, [&] { calls.push_back("first b"); });
    EXPECT_TRUE(event.hasListeners());

    event.remove(&o.first);
    event.remove(&o.third);  // never added: nothing happens
    event.raise();
    EXPECT_EQ(calls, (Calls{"first a", "second"}));

    // The second removal for this owner takes the remaining "first a".
    event.remove(&o.first);
    event.remove(&o.second);
    EXPECT_FALSE(event.hasListeners());
    calls.clear();
    event.raise();
    EXPECT_TRUE(calls.empty());
}

TEST(Event, ChangesDuringARaiseApplyFromTheMomentTheyAreMadeForRemovalsAndFromTheNextRaiseForAdditions) {
    Event<> event;
    Owners o{};
    Calls calls;
    event.add(&o.first, [&] {
        calls.push_back("first");
        // The lambda goes on using its captures after this call, so the event must keep a running
        // listener alive even once it has been removed.
        event.remove(&o.first);   // itself
        event.remove(&o.second);  // one not yet called in this raise
        event.add(&o.third, [&] { calls.push_back("third"); });
    });
    event.add(&o.second, [&] { calls.push_back("second"); });

    event.raise();
    EXPECT_EQ(calls, Calls{"first"});
    // The two original listeners are gone, so this holds only because the one added during the
    // raise already counts, though it has not been called yet.
    EXPECT_TRUE(event.hasListeners());

    calls.clear();
    event.raise();
    EXPECT_EQ(calls, Calls{"third"});
}

TEST(Event, AListenerThatRemovesEveryoneLeavesNoListenersBehind) {
    Event<> event;
    Owners o{};
    int calls = 0;
    event.add(&o.first, [&] {
        ++calls;
        event.clear();
        // Must hold while the raise is still under way, not just after it returns.
        EXPECT_FALSE(event.hasListeners());
    });
    event.add(&o.second, [&] { ++calls; });

    event.raise();
    event.raise();

    // The first raise calls one listener, whose clear keeps the second from its turn; the second
    // raise finds nobody. One call in total.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.hasListeners());
}

// Traced: raise(0) notes "first 0", removes the second listener and raises again with 1, which
// notes "first 1". Back in the outer raise the second listener is still passed over, so the
// removal holds at both levels.
TEST(Event, ARaiseFromInsideAListenerCallsTheListenersOfThatMoment) {
    Event<int> event;
    Owners o{};
    Calls calls;
    event.add(&o.first, [&](int depth) {
        calls.push_back("first " + std::to_string(depth));
        // Without this test on depth the listener would raise itself without end.
        if (depth == 0) {
            event.remove(&o.second);
            event.raise(1);
        }
    });
    event.add(&o.second, [&](int depth) { calls.push_back("second " + std::to_string(depth)); });

    event.raise(0);

    EXPECT_EQ(calls, (Calls{"first 0", "first 1"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The exception passes through raise to the caller, so the second listener is not reached the
// first time. Its single entry comes from the second raise, which shows that the event did not
// stay stuck in a raising state.
TEST(Event, AListenerThatThrowsEndsTheRaiseAndLeavesTheEventWorking) {
    Event<> event;
    Owners o{};
    Calls calls;
    event.add(&o.first, [&] {
        event.remove(&o.first);
        throw std::runtime_error("listener failed");
    });
    event.add(&o.second, [&] { calls.push_back("second"); });
    EXPECT_THROW(event.raise(), std::runtime_error);
    event.raise();  // the thrower removed itself; the removal took effect and the event raises again
    EXPECT_EQ(calls, (Calls{"second"}));
    event.remove(&o.second);
    // Also shows that the thrower's entry, removed in the middle of the raise that failed, has not
    // been left behind.
    EXPECT_FALSE(event.hasListeners());
}

}  // namespace
}  // namespace engine
