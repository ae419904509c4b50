// The animation events of a unit's model, called by name as the animator calls them: the unit's logic on the
// parent hears them, and a parent without that logic is reported with the exact line. A fighter's logic is its
// combat (FighterProbe), an enemy's its actions (LogicProbe).

#include "UnitTestWorld.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Sends animation events by name to a model placed under a unit and checks what reaches the unit.
// The unit's tag decides which logic the model looks for on its parent, so each test spawns a
// tagged unit, adds a probe or leaves it out, and then adds the model. Probes list the calls they
// hear, and the world's log holds the lines reported when the logic is missing.
class UnitAnimatorEventTest : public ::testing::Test {
protected:
    UnitTestWorld w;
};

struct MissingLogicCase {
    const char* name;
    const char* tag;
    const char* unitName;
    const char* expectedLine;
};

void PrintTo(const MissingLogicCase& c, std::ostream* out) { *out << c.name; }

class UnitAnimatorMissingLogicTest : public UnitAnimatorEventTest,
                                     public ::testing::WithParamInterface<MissingLogicCase> {};

TEST_P(UnitAnimatorMissingLogicTest, Check4HitLogsTheLineAndDoesNothingElse) {
    const MissingLogicCase& c = GetParam();
    engine::SceneObject& unit = w.spawn(c.unitName, c.tag);
    UnitAnimator& model = w.model(unit);
    // Counted once the unit and its model exist, so a difference afterwards can only come from the
    // event.
    const std::size_t objects = w.world.objectCount();

    model.object().sendMessage("Check4Hit");

    EXPECT_EQ(w.loggedExactly(c.expectedLine), 1);
    // The expected line must also be the only one, so a second report of another kind fails the
    // test.
    EXPECT_EQ(w.log.lines.size(), 1u);
    EXPECT_EQ(w.world.objectCount(), objects);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnitAnimatorMissingLogicTest,
    ::testing::Values(
        MissingLogicCase{"Fighter", "Player", "Hero", "no player combat component found on gameObject 'Hero'."},
        MissingLogicCase{"Enemy", "Enemy", "Thug", "no enemy AI component found on gameObject 'Thug'."}),
    CaseName());

// An empty expectedHeard means the event is ignored; as the test also wants an empty log, it must
// be ignored without a report.
struct HeardCase {
    const char* name;
    const char* tag;
    const char* event;
    engine::OpArg argument;
    std::vector<std::string> expectedHeard;
};

void PrintTo(const HeardCase& c, std::ostream* out) { *out << c.name; }

class UnitAnimatorHeardTest : public UnitAnimatorEventTest, public ::testing::WithParamInterface<HeardCase> {};

TEST_P(UnitAnimatorHeardTest, ParentLogicHearsTheEvent) {
    const HeardCase& c = GetParam();
    engine::SceneObject& unit = w.spawn("Unit", c.tag);
    // FighterProbe is also a LogicProbe, so one reference serves both kinds of unit and the check
    // below reads the same list.
    LogicProbe& logic = std::string(c.tag) == "Player" ? w.add<FighterProbe>(unit) : w.add<LogicProbe>(unit);
    UnitAnimator& model = w.model(unit);

    model.object().sendMessage(c.event, c.argument);

    EXPECT_EQ(logic.heard, c.expectedHeard);
    EXPECT_TRUE(w.log.lines.empty());
}

// The logic hears its own method names, not the event names: Check4Hit arrives as CheckForHit, and
// SpecialPower arrives as InstianteFireBall with the event's argument after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitAnimatorHeardTest,
    ::testing::Values(HeardCase{"FighterReady", "Player", "Ready", {}, {"Ready"}},
                      HeardCase{"EnemyReady", "Enemy", "Ready", {}, {"Ready"}},
                      HeardCase{"FighterImpact", "Player", "Check4Hit", {}, {"CheckForHit"}},
                      HeardCase{"EnemyImpact", "Enemy", "Check4Hit", {}, {"CheckForHit"}},
                      HeardCase{"FighterSpecialPower", "Player", "SpecialPower", std::string("Fire"),
                                {"InstianteFireBall Fire"}},
                      HeardCase{"EnemySpecialPowerIsIgnored", "Enemy", "SpecialPower", std::string("Fire"), {}}),
    CaseName());

TEST_F(UnitAnimatorEventTest, SpecialPowerOnAFighterWithoutCombatLogsTheLine) {
    // The tag alone makes this a fighter. The same event under an enemy is dropped silently, but
    // here the absent combat is reported.
    UnitAnimator& model = w.model(w.spawn("Hero", "Player"));

    model.object().sendMessage("SpecialPower", std::string("Fire"));

    EXPECT_EQ(w.loggedExactly("no player combat component found on gameObject 'Hero'."), 1);
}

TEST_F(UnitAnimatorEventTest, IsPlayerAndFacingAreFixedWhenCreated) {
    engine::SceneObject& hero = w.spawn("Hero", "Player");
    // Left is set before creation finishes and is expected to be overwritten with Right. No frame
    // runs in this test, so both values must be fixed on creation, not at the first update.
    UnitAnimator& fighterModel = w.add<UnitAnimator>(w.spawn("Model", "Untagged", {}, &hero), [](UnitAnimator& a) {
        a.currentDirection = DIRECTION::Left;
    });
    UnitAnimator& enemyModel = w.model(w.spawn("Thug", "Enemy"));

    EXPECT_TRUE(fighterModel.isplayer);
    EXPECT_EQ(fighterModel.currentDirection, DIRECTION::Right);
    EXPECT_FALSE(enemyModel.isplayer);
}

}  // namespace
}  // namespace game::testing
