// The punch and kick chains: continuation by a buffered press or a press inside the combo window, the hit
// condition, the end of a chain, presses that are ignored, and switching between punch and kick.

#include "PlayerCombatTestScene.h"

namespace game::attack_testing {
namespace {

// One step of a script: a press, an animation event, or a wait.
struct Step {
    enum Kind { Press, Impact, End, Wait } kind;
    std::string action;  // Press
    double seconds = 0;  // Wait
};
Step P() { return {Step::Press, "Punch"}; }
Step K() { return {Step::Press, "Kick"}; }
Step impact() { return {Step::Impact, ""}; }
Step end() { return {Step::End, ""}; }
Step wait(double seconds) { return {Step::Wait, "", seconds}; }

struct ChainCase {
    std::string name;
    bool targetInFront;      // a dummy stands in every hit box
    bool comboContinueOnHit;
    bool resetComboChainOnChangeCombo;
    std::vector<Step> script;
    std::vector<std::string> started;  // the attacks started, in order
    UNITSTATE finalState;
};

void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class ChainScript : public AttackScene, public ::testing::WithParamInterface<ChainCase> {
protected:
    // Runs one frame and notes an attack that started since the last look.
    void frameAndNote(PlayerCombat& combat) {
        world.frame(engine::Time::FixedStep);
        note(combat);
    }
    // An attack start sets lastAttackTime to the time of the start; a miss sets it to 0, which is no start.
    void note(const PlayerCombat& combat) {
        if (!combat.hasLastAttack() || combat.lastAttackTime == 0.0f) return;
        if (noted_ && combat.lastAttackTime == lastTime_) return;
        noted_ = true;
        lastTime_ = combat.lastAttackTime;
        started.push_back(combat.lastAttack.animTrigger);
    }

    std::vector<std::string> started;

private:
    bool noted_ = false;
    float lastTime_ = 0.0f;
};

TEST_P(ChainScript, StartsTheExpectedAttacks) {
    const ChainCase& c = GetParam();
    PlayerCombat& combat = spawnFighter([&](PlayerCombat& pc) {
        pc.comboContinueOnHit = c.comboContinueOnHit;
        pc.resetComboChainOnChangeCombo = c.resetComboChainOnChangeCombo;
    });
    if (c.targetInFront) spawnDummy("Target", {-1.0f, 0.0f, 0.0f});

    for (const Step& step : c.script) {
        switch (step.kind) {
            case Step::Press: press(step.action); break;
            case Step::Impact: impact(combat); break;
            case Step::End: moveEnds(combat); break;
            case Step::Wait: {
                const double until = world.time().time() + step.seconds;
                while (world.time().time() < until - 1e-9) frameAndNote(combat);
                continue;
            }
        }
        note(combat);
        frameAndNote(combat);
    }
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(combat.playerState->currentState, c.finalState);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ChainScript,
    ::testing::Values(
        // Each press buffered during a move that hit continues the chain; the press during the last entry is
        // ignored, and the next press starts again at the first entry.
        ChainCase{"ThreePunchesThenAFreshStart", true, true, false,
                  {P(), impact(), P(), end(), impact(), P(), end(), impact(), P(), end(), P()},
                  {"Punch1", "Punch2", "Punch3", "Punch1"}, UNITSTATE::PUNCH},
        ChainCase{"PressDuringTheLastPunchIsIgnored", true, true, false,
                  {P(), impact(), P(), end(), impact(), P(), end(), impact(), P(), end()},
                  {"Punch1", "Punch2", "Punch3"}, UNITSTATE::IDLE},
        // A miss discards the buffered press and closes the combo window.
        ChainCase{"MissDiscardsTheBufferedPress", false, true, false,
                  {P(), impact(), P(), end(), P()}, {"Punch1", "Punch1"}, UNITSTATE::PUNCH},
        ChainCase{"WithoutTheHitConditionAMissContinues", false, false, false,
                  {P(), impact(), P(), end()}, {"Punch1", "Punch2"}, UNITSTATE::PUNCH},
        // A press after the move ended continues inside duration + comboResetTime, restarts after it.
        ChainCase{"PressInsideTheComboWindowContinues", true, true, false,
                  {P(), impact(), end(), wait(0.3), P()}, {"Punch1", "Punch2"}, UNITSTATE::PUNCH},
        ChainCase{"PressAfterTheComboWindowRestarts", true, true, false,
                  {P(), impact(), end(), wait(1.1), P()}, {"Punch1", "Punch1"}, UNITSTATE::PUNCH},
        // The duration's timer ends a move whose animation never does, and continues a buffered chain.
        ChainCase{"TheDurationTimerContinuesTheChain", true, true, false,
                  {P(), impact(), P(), wait(0.5)}, {"Punch1", "Punch2"}, UNITSTATE::PUNCH},
        ChainCase{"TheDurationTimerEndsTheMove", true, true, false,
                  {P(), impact(), wait(0.5)}, {"Punch1"}, UNITSTATE::IDLE},
        // Neither chain takes a press of the other while it plays, and nothing is buffered for later.
        ChainCase{"KickDuringAPunchIsIgnored", true, true, false,
                  {P(), impact(), K(), end()}, {"Punch1"}, UNITSTATE::IDLE},
        ChainCase{"PunchDuringAKickIsIgnored", true, true, false,
                  {K(), impact(), P(), end()}, {"Kick1"}, UNITSTATE::IDLE},
        ChainCase{"KickChain", true, true, false,
                  {K(), impact(), K(), end(), impact(), K(), end()}, {"Kick1", "Kick2", "Kick3"}, UNITSTATE::KICK},
        // Switching chains inside the window carries the index over, unless switching restarts the chain.
        ChainCase{"SwitchingCarriesTheIndexOver", true, true, false,
                  {P(), impact(), end(), K()}, {"Punch1", "Kick2"}, UNITSTATE::KICK},
        ChainCase{"SwitchingRestartsWhenAsked", true, true, true,
                  {P(), impact(), end(), K()}, {"Punch1", "Kick1"}, UNITSTATE::KICK}),
    CaseName());

// The move's end timer of an earlier attack never cuts a later one short.
TEST_F(AttackScene, AnOldEndTimerDoesNotEndTheNextMove) {
    PlayerCombat& combat = spawnFighter();
    spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    press("Punch");
    impact(combat);
    press("Punch");
    advance(0.2);
    moveEnds(combat);  // the animation ends early: Punch2 starts, Punch1's timer is still due at 0.5 s
    ASSERT_EQ(combat.lastAttack.animTrigger, "Punch2");
    advance(0.35);     // past Punch1's timer, inside Punch2's 0.5 s
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::PUNCH);
    advance(0.2);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
}

// A chain entry that cannot be played ends the move instead of leaving the fighter in it for good.
TEST_F(AttackScene, AChainEntryWithoutATriggerEndsTheMove) {
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) { pc.PunchCombo[1].animTrigger.clear(); });
    spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    press("Punch");
    impact(combat);
    press("Punch");
    moveEnds(combat);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
    EXPECT_EQ(combat.attackNum, 1);
}

}  // namespace
}  // namespace game::attack_testing
