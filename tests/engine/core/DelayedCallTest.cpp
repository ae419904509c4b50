// Delayed calls of operations by name: when they fire, cancelling them, repeating them, and what ends them.

#include "CoreTestSupport.h"

namespace engine::testing {
namespace {

using DelayedCalls = WorldTest;

// The frames (counted from 1) in which `entry` was noted, over `count` frames at 60 a second.
std::vector<int> framesNoting(World& world, const std::string& entry, int count) {
    // Compares counts before and after each frame, so earlier entries in the journal do no harm
    // and a frame is listed once even if the entry was noted twice in it. Numbering starts afresh
    // with each call, not with the world's first frame.
    std::vector<int> found;
    for (int frame = 1; frame <= count; ++frame) {
        const int before = timesNoted(entry);
        world.frame(1.0 / 60.0);
        if (timesNoted(entry) > before) found.push_back(frame);
    }
    return found;
}

TEST_F(DelayedCalls, ACallAfterPointThreeSecondsFiresOnceInTheEighteenthFrame) {
    Recorder& hero = spawn("Hero");
    hero.invoke("Ready", 0.3f);
    EXPECT_TRUE(hero.isInvoking("Ready"));
    EXPECT_FALSE(hero.isInvoking("Ping"));

    // 18 / 60 = 0.3. As a float 0.3f lies slightly above 0.3, and that must not push the call into
    // frame 19.
    EXPECT_EQ(framesNoting(world_, "Hero.Ready", 60), std::vector<int>{18});
    EXPECT_FALSE(hero.isInvoking("Ready"));
}

// One way of cancelling, applied while both a single call and a repeating one are pending.
// expectedCalls lists the survivors with "Ready" before "Ping", the order in which the test
// collects them.
struct CancelCase {
    const char* name;
    std::function<void(Recorder&)> cancel;
    std::vector<std::string> expectedCalls;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const CancelCase& c, std::ostream* out) { *out << c.name; }

class CancelledCalls : public WorldTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledCalls, OnlyTheCallsNotCancelledAreMade) {
    const CancelCase& c = GetParam();
    Recorder& hero = spawn("Hero");
    hero.invoke("Ready", 0.1f);
    hero.invokeRepeating("Ping", 0.1f, 0.1f);
    // Two frames are 0.033 s, short of the 0.1 s delay, so both calls are still pending when the
    // cancel comes.
    frames(2);
    journal().clear();

    c.cancel(hero);
    frames(20);

    std::vector<std::string> made;
    for (const std::string name : {"Ready", "Ping"}) {
        if (timesNoted("Hero." + name) > 0) made.push_back(name);
        // "Ready" fires once, so it is no longer pending whether it was made or cancelled. "Ping"
        // stays pending exactly when it was not cancelled.
        EXPECT_EQ(hero.isInvoking(name), name == "Ping" && timesNoted("Hero.Ping") > 0) << name;
    }
    EXPECT_EQ(made, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Cancels, CancelledCalls,
    ::testing::Values(CancelCase{"Nothing", [](Recorder&) {}, {"Ready", "Ping"}},
                      CancelCase{"ByName", [](Recorder& r) { r.cancelInvoke("Ready"); }, {"Ping"}},
                      CancelCase{"TheOtherName", [](Recorder& r) { r.cancelInvoke("Ping"); }, {"Ready"}},
                      CancelCase{"AnUnusedName", [](Recorder& r) { r.cancelInvoke("Jump"); }, {"Ready", "Ping"}},
                      CancelCase{"All", [](Recorder& r) { r.cancelInvoke(); }, {}}),
    CaseName{});

TEST_F(DelayedCalls, ARepeatingCallFiresAfterTheDelayThenEveryPeriodUntilCancelled) {
    Recorder& hero = spawn("Hero");
    hero.invokeRepeating("Ping", 0.1f, 0.2f);

    // The delay of 0.1 s is 6 frames and the period of 0.2 s is 12, giving 6, 18, 30 and 42; the
    // next would be 54.
    EXPECT_EQ(framesNoting(world_, "Hero.Ping", 45), (std::vector<int>{6, 18, 30, 42}));
    EXPECT_TRUE(hero.isInvoking("Ping"));

    hero.cancelInvoke("Ping");
    EXPECT_FALSE(hero.isInvoking("Ping"));
    // These 30 frames span the 54th and 66th, where the call would have fired again.
    EXPECT_EQ(framesNoting(world_, "Hero.Ping", 30), std::vector<int>{});
}

TEST_F(DelayedCalls, ACallCancelledByTheOperationItMakesIsNotMadeAgain) {
    Recorder& hero = spawn("Hero");
    // Runs inside Ping, while the repeating call is being made. The cancel must still hold once
    // the operation returns, or the call would come back every 3 frames.
    hero.actions["Ping"] = [&] { hero.cancelInvoke("Ping"); };
    hero.invokeRepeating("Ping", 0.0f, 0.05f);

    frames(30);

    EXPECT_EQ(timesNoted("Hero.Ping"), 1);
    EXPECT_FALSE(hero.isInvoking("Ping"));
}

TEST_F(DelayedCalls, ACallNeverFiresWhileTimeStandsStill) {
    Recorder& hero = spawn("Hero");
    hero.invoke("Ready", 0.1f);
    world_.time().setTimeScale(0.0f);

    // Two seconds of frame time, yet none of it counts towards the 0.1 s delay at time scale 0.
    // The call stays pending and is not dropped.
    frames(120);

    EXPECT_EQ(timesNoted("Hero.Ready"), 0);
    EXPECT_TRUE(hero.isInvoking("Ready"));
}

struct OutliveCase {
    const char* name;
    std::function<void(World&, Recorder&)> act;
    bool fires;
};

void PrintTo(const OutliveCase& c, std::ostream* out) { *out << c.name; }

class CallOutliving : public WorldTest, public ::testing::WithParamInterface<OutliveCase> {};

TEST_P(CallOutliving, ACallOutlivesDeactivationButNotDestruction) {
    const OutliveCase& c = GetParam();
    Recorder& hero = spawn("Hero");
    hero.invoke("Ready", 0.1f);

    // May destroy the hero, so the reference is not used after this; the check below reads only
    // the journal, by name.
    c.act(world_, hero);

    EXPECT_EQ(framesNoting(world_, "Hero.Ready", 30), c.fires ? std::vector<int>{6} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Fates, CallOutliving,
    ::testing::Values(
        OutliveCase{"DeactivatedObject", [](World&, Recorder& r) { r.object().setActive(false); }, true},
        OutliveCase{"DisabledComponent", [](World&, Recorder& r) { r.setEnabled(false); }, true},
        OutliveCase{"DestroyedComponent", [](World& w, Recorder& r) { w.destroy(r); }, false},
        OutliveCase{"DestroyedObject", [](World& w, Recorder& r) { w.destroy(r.object()); }, false}),
    CaseName{});

TEST_F(DelayedCalls, ACallToAnOperationTheComponentLacksDoesNothing) {
    Recorder& hero = spawn("Hero");
    hero.invoke("Jump", 0.0f);
    // Drops the notes made on spawning, so the comparison below covers just this frame. It would
    // show any stray entry from the unknown name.
    journal().clear();

    world_.frame(Frame60);

    EXPECT_EQ(journal(), (std::vector<std::string>{"Hero.start", "Hero.update", "Hero.lateUpdate"}));
    EXPECT_FALSE(hero.isInvoking("Jump"));
}

TEST_F(DelayedCalls, ACallThatFailsIsLoggedAndTheFrameGoesOn) {
    Recorder& hero = spawn("Hero");
    // The Recorder notes an operation before it runs the action, so "Hero.Ready" is in the journal
    // even though the call then throws.
    hero.actions["Ready"] = [] { throw std::runtime_error("no ammunition"); };
    hero.invoke("Ready", 0.0f);
    hero.invoke("Ping", 0.0f);
    LogCapture log;
    journal().clear();

    EXPECT_NO_THROW(world_.frame(Frame60));

    // Delayed calls run between update and lateUpdate, here in the order they were asked for. The
    // exception ends only its own call: Ping and lateUpdate still follow.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Hero.start", "Hero.update", "Hero.Ready", "Hero.Ping",
                                                   "Hero.lateUpdate"}));
    EXPECT_TRUE(log.has(log::Level::Error, {"Ready", "/Hero", "no ammunition"})) << log.dump();
}

}  // namespace
}  // namespace engine::testing
