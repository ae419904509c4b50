// The fighter as a target: blocks, hit reactions, the hit threshold, the knock-down and death.

#include "PlayerCombatTestScene.h"

namespace game::attack_testing {
namespace {

// Delivers blows straight to the fighter's Hit and checks the hit points, the unit state and the
// knock-down count that result. A blow is a damage record whose inflictor is an object with a
// position, and that position decides whether it comes from the front or from behind. Each test
// first lets a second pass, because the hit threshold also runs from the scene's start and would
// swallow an early blow. After that, the time advanced between blows decides whether they are
// ignored, counted or followed by recovery.
class HitScene : public AttackScene {
protected:
    // An attacker standing at x (the fighter at the origin faces Right, towards -x).
    DamageObject blowFrom(float x, float damage = 4.0f) {
        // Each call adds a new attacker to the world. It has a place but no behaviour, so nothing
        // else strikes the fighter.
        engine::SceneObject& attacker = world.createObject("Attacker");
        attacker.transform().localPosition = {x, 0.0f, 0.0f};
        DamageObject d = attack("EnemyPunch", damage);
        d.inflictor = &attacker;
        return d;
    }
    // The fighter must have a HealthSystem, as the result is used without a check.
    float hitPoints(const PlayerCombat& combat) const { return combat.getComponent<HealthSystem>()->CurrentHp; }
};

struct BlockCase {
    std::string name;
    bool defending;
    // Negative is in front of the fighter, positive behind, as it faces -x.
    float attackerX;
    bool defenceOverride;
    bool blockAttacksFromBehind;
    bool blocked;
};

void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }

class Blocking : public HitScene, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Blocking, StopsOnlyWhatTheFighterFaces) {
    const BlockCase& c = GetParam();
    PlayerCombat& combat =
        spawnFighter([&](PlayerCombat& pc) { pc.blockAttacksFromBehind = c.blockAttacksFromBehind; });
    advance(1.0);  // past the hit threshold counted from the scene's start
    if (c.defending) {
        InputManager::defendKeyDown = true;
        // The key is only a flag; the fighter needs a frame to read it and enter DEFEND before the
        // blow lands.
        world.frame(engine::Time::FixedStep);
    }
    DamageObject blow = blowFrom(c.attackerX);
    blow.DefenceOverride = c.defenceOverride;
    combat.Hit(blow);
    // The fighter starts with 20 hit points and the blow takes 4, so 16 means it got through.
    EXPECT_FLOAT_EQ(hitPoints(combat), c.blocked ? 20.0f : 16.0f);
    EXPECT_EQ(combat.playerState->currentState, c.blocked ? UNITSTATE::DEFEND : UNITSTATE::HIT);
    EXPECT_EQ(combat.hitKnockDownCount, c.blocked ? 0 : 1) << "a blocked hit is not taken";
}

// An attacker at 2.0 is behind the fighter, so its blow lands unless blocking from behind is
// allowed. DefenceOverride gets through even from the front.
INSTANTIATE_TEST_SUITE_P(Hits, Blocking,
                         ::testing::Values(BlockCase{"FacingTheAttacker", true, -2.0f, false, false, true},
                                           BlockCase{"FromBehind", true, 2.0f, false, false, false},
                                           BlockCase{"FromBehindWhenAllowed", true, 2.0f, false, true, true},
                                           BlockCase{"DefenceOverride", true, -2.0f, true, false, false},
                                           BlockCase{"NotDefending", false, -2.0f, false, false, false}),
                         CaseName());

TEST_F(HitScene, AHitReactionEndsAfterTheRecoveryTimeAndCancelsTheMove) {
    PlayerCombat& combat = spawnFighter();
    advance(1.0);
    spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    press("Punch");
    impact(combat);
    press("Punch");  // buffered
    combat.Hit(blowFrom(-2.0f));
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::HIT);
    // The reaction still holds at 0.38 s and is over by 0.44 s, so the recovery time lies between
    // the two.
    advance(0.38);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::HIT);
    advance(0.06);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE) << "the punch's own timer was cancelled";
    // Still the first entry: the buffered press was dropped with the move and did not start
    // Punch2.
    EXPECT_EQ(combat.lastAttack.animTrigger, "Punch1");
}

TEST_F(HitScene, HitsCloserThanTheThresholdAreIgnored) {
    PlayerCombat& combat = spawnFighter();
    advance(1.0);
    combat.Hit(blowFrom(-2.0f));
    // A blow 0.1 s after the last is ignored and leaves 16. The next comes 0.22 s after the one
    // that was taken and brings 16 down to 12.
    advance(0.1);
    combat.Hit(blowFrom(-2.0f));
    EXPECT_FLOAT_EQ(hitPoints(combat), 16.0f);
    advance(0.12);
    combat.Hit(blowFrom(-2.0f));
    EXPECT_FLOAT_EQ(hitPoints(combat), 12.0f);
}

TEST_F(HitScene, TheThirdQuickHitKnocksDownAndTheFighterGetsUp) {
    PlayerCombat& combat = spawnFighter();
    advance(1.0);
    for (int i = 0; i < 2; ++i) {
        combat.Hit(blowFrom(-2.0f));
        // Long enough for the hit reaction to end, yet short enough that the knock-down count
        // carries on to the next blow.
        advance(0.5);
    }
    ASSERT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
    combat.Hit(blowFrom(-2.0f));
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::KNOCKDOWN);
    // The knock-down starts the count again from zero.
    EXPECT_EQ(combat.hitKnockDownCount, 0);

    float highest = 0.0f;
    float farthest = 0.0f;
    bool stoodUp = false;
    // The frame limit makes a fighter who never gets up fail the test instead of looping forever.
    // The peaks and the STANDUP state are noted along the way because they are gone by the time
    // the fighter is idle.
    for (int frame = 0; frame < 200 && combat.playerState->currentState != UNITSTATE::IDLE; ++frame) {
        world.frame(engine::Time::FixedStep);
        highest = std::max(highest, combat.transform().position().y);
        farthest = std::max(farthest, combat.transform().position().x);
        stoodUp = stoodUp || combat.playerState->currentState == UNITSTATE::STANDUP;
    }
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
    EXPECT_TRUE(stoodUp);
    EXPECT_GT(highest, 0.5f) << "thrown up";
    EXPECT_GT(farthest, 1.0f) << "away from the attacker on the -x side";
    EXPECT_EQ(combat.currentDirection, DIRECTION::Right) << "facing the attacker";
}

TEST_F(HitScene, AKnockDownAttackKnocksDownAtOnce) {
    PlayerCombat& combat = spawnFighter();
    advance(1.0);
    DamageObject blow = blowFrom(2.0f);
    // The flag knocks down on the first blow, without waiting for the count to reach three.
    blow.knockDown = true;
    combat.Hit(blow);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::KNOCKDOWN);
    // The turn towards the attacker shows only after the knock-down has run for some frames, not
    // right after Hit.
    world.frame(engine::Time::FixedStep);
    world.frame(engine::Time::FixedStep);
    EXPECT_EQ(combat.currentDirection, DIRECTION::Left) << "turned to the attacker on the +x side";
    combat.Hit(blowFrom(2.0f));
    EXPECT_FLOAT_EQ(hitPoints(combat), 16.0f) << "no hit is taken while knocked down";
}

TEST_F(HitScene, DeathEndsInputAndRemovesTheFighter) {
    PlayerCombat& combat = spawnFighter();
    advance(1.0);
    // The fighter's object is destroyed during the test, so its end is read through this handle
    // and the reference is not used after that.
    engine::Handle<engine::SceneObject> fighter = &combat.object();
    // 25 damage against 20 hit points stops at 0 rather than going to -5.
    combat.Hit(blowFrom(-2.0f, 25.0f));
    EXPECT_FLOAT_EQ(hitPoints(combat), 0.0f);
    EXPECT_TRUE(combat.isDead);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE) << "no hit reaction on the fatal hit";
    EXPECT_TRUE(combat.animator->animator->getBool("Death"));
    press("Punch");
    EXPECT_FALSE(combat.hasLastAttack());
    // The body stays for about 3 s: it is there after 2.9 s and gone after 3.1 s.
    advance(2.9);
    EXPECT_TRUE(fighter);
    advance(0.2);
    EXPECT_FALSE(fighter);
}

}  // namespace
}  // namespace game::attack_testing
