// Hit points: clamping, the death message on every hit that leaves 0, invulnerability, healing, the start-up
// difficulty rule, and what listeners of onHealthChange receive.

#include "UnitTestWorld.h"

#include "game/unit/HealthSystem.h"

#include <gtest/gtest.h>

#include <utility>

namespace game::testing {
namespace {

// Puts a HealthSystem on one unit, changes its hit points, and checks the fields, the messages a
// probe on the same unit collects and the health events the fixture records. The event is static,
// shared by every HealthSystem, so the fixture subscribes under its own address for the length of
// one test. Starting a unit announces its health too, so the hit and heal tests clear the recorded
// events just before the call they check.
class HealthSystemTest : public ::testing::Test {
protected:
    HealthSystemTest() {
        HealthSystem::onHealthChange.add(this, [this](float percentage, engine::SceneObject* unit) {
            events.emplace_back(percentage, unit);
        });
    }
    // The static event outlives the fixture; left subscribed, the handler would write into a
    // destroyed object during the next test.
    ~HealthSystemTest() override { HealthSystem::onHealthChange.remove(this); }

    // A started 20-point unit at level index `levelIndex` (belt 1, level levelIndex), with a logic probe.
    HealthSystem& startedUnit(int levelIndex = 0, float maxHp = 20.0f) {
        // The choices are set before the unit starts, because its start reads them to scale MaxHp.
        // Belt 1 with level 0 gives index 0 and leaves the 20 points unchanged, which the
        // divisions by 20 below rely on.
        selections::Beltselection::beltNum = 1;
        selections::levelselection::levelNumber = levelIndex;
        engine::SceneObject& unit = w.spawn("Thug", "Enemy");
        logic = &w.add<LogicProbe>(unit);
        // The callback fills the fields before the component starts, so the start-up rule works on
        // maxHp.
        HealthSystem& health = w.add<HealthSystem>(unit, [&](HealthSystem& h) { h.MaxHp = h.CurrentHp = maxHp; });
        w.frames(1);
        return health;
    }

    UnitTestWorld w;
    LogicProbe* logic = nullptr;
    std::vector<std::pair<float, engine::SceneObject*>> events;
};

struct HitCase {
    const char* name;
    float currentHp;
    float damage;
    bool invulnerable;
    float expectedHp;
    int expectedDeaths;
};

void PrintTo(const HitCase& c, std::ostream* out) { *out << c.name; }

class HealthHitTest : public HealthSystemTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HealthHitTest, ClampsSendsDeathAtZeroAndAlwaysAnnounces) {
    const HitCase& c = GetParam();
    HealthSystem& health = startedUnit();
    // Set after the start, since starting refills CurrentHp to the maximum.
    health.CurrentHp = c.currentHp;
    health.invulnerable = c.invulnerable;
    events.clear();

    health.SubstractHealth(c.damage);

    EXPECT_EQ(health.CurrentHp, c.expectedHp);
    EXPECT_EQ(health.isDead(), c.expectedHp == 0.0f);
    EXPECT_EQ(logic->count("Death"), c.expectedDeaths);
    // Exactly one event per hit, even when nothing changes: the invulnerable unit still announces
    // 12 / 20 = 0.6.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0].first, c.expectedHp / 20.0f);
    EXPECT_EQ(events[0].second, &health.object());
}

// Results are held between 0 and the maximum: 20 - 25 would be -5 and becomes 0, while damage of
// -10 on 15 would give 25 and becomes 20.
INSTANTIATE_TEST_SUITE_P(Cases, HealthHitTest,
                         ::testing::Values(HitCase{"PartialHit", 20, 5, false, 15, 0},
                                           HitCase{"ExactKill", 20, 20, false, 0, 1},
                                           HitCase{"HitBelowZeroLeavesZero", 20, 25, false, 0, 1},
                                           HitCase{"HealingHitCapsAtMax", 15, -10, false, 20, 0},
                                           HitCase{"InvulnerableKeepsHitPoints", 12, 25, true, 12, 0}),
                         CaseName());

TEST_F(HealthSystemTest, EveryHitOnAUnitAtZeroSendsDeathAgainToEveryComponent) {
    HealthSystem& health = startedUnit();
    LogicProbe& second = w.add<LogicProbe>(health.object());

    health.SubstractHealth(25.0f);
    // The unit is already at 0 and stays there, yet this hit sends the message again, so each of
    // the two probes counts 2.
    health.SubstractHealth(3.0f);

    EXPECT_EQ(health.CurrentHp, 0.0f);
    EXPECT_EQ(logic->count("Death"), 2);
    EXPECT_EQ(second.count("Death"), 2);
}

struct HealCase {
    const char* name;
    float currentHp;
    int amount;
    float expectedHp;
};

void PrintTo(const HealCase& c, std::ostream* out) { *out << c.name; }

class HealthHealTest : public HealthSystemTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(HealthHealTest, HealsUpToMaxAndAnnounces) {
    const HealCase& c = GetParam();
    HealthSystem& health = startedUnit();
    health.CurrentHp = c.currentHp;
    events.clear();

    health.AddHealth(c.amount);

    EXPECT_EQ(health.CurrentHp, c.expectedHp);
    ASSERT_EQ(events.size(), 1u);
    // A heal that changes nothing is announced as well: a full unit reports 20 / 20 = 1.
    EXPECT_FLOAT_EQ(events[0].first, c.expectedHp / 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthHealTest,
                         ::testing::Values(HealCase{"FullStaysAtMax", 20, 5, 20}, HealCase{"Partial", 10, 5, 15},
                                           HealCase{"OverhealCapsAtMax", 18, 5, 20}),
                         CaseName());

struct StartCase {
    const char* name;
    int belt;
    int level;
    float expectedMaxHp;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class HealthStartTest : public HealthSystemTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HealthStartTest, RaisesMaxHpByFivePercentPerLevelIndexAndStartsFull) {
    const StartCase& c = GetParam();
    selections::Beltselection::beltNum = c.belt;
    selections::levelselection::levelNumber = c.level;
    engine::SceneObject& unit = w.spawn("Hero", "Player");
    // CurrentHp starts at 3, well below the maximum, so that the refill at start can be seen.
    HealthSystem& health = w.add<HealthSystem>(unit, [](HealthSystem& h) {
        h.MaxHp = 20.0f;
        h.CurrentHp = 3.0f;
    });
    EXPECT_TRUE(events.empty()) << "nothing is announced before the unit starts";

    w.frames(1);

    EXPECT_FLOAT_EQ(health.MaxHp, c.expectedMaxHp);
    EXPECT_EQ(health.CurrentHp, health.MaxHp);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(1.0f, &unit));
}

// The index is (belt - 1) * 5 + level, and each step adds 5% of the base 20. Belt 2, level 3 gives
// 8, so 20 * 1.4 = 28; belt 0, level 0 gives -5, so 20 * 0.75 = 15, a lower maximum rather than
// one clamped at 20.
INSTANTIATE_TEST_SUITE_P(Cases, HealthStartTest,
                         ::testing::Values(StartCase{"LevelIndexZeroAddsNothing", 1, 0, 20},
                                           StartCase{"Belt2Level3IsIndex8", 2, 3, 28},
                                           StartCase{"NothingChosenIsIndexMinus5", 0, 0, 15}),
                         CaseName());

}  // namespace
}  // namespace game::testing
