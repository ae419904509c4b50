// The fighter's other moves: running attacks, the mega combo and the special power, defending, the keyboard's
// mega-combo key; and what start-up takes from the progress store.

#include "PlayerCombatTestScene.h"

#include "engine/core/Resources.h"
#include "game/player/PlayerMovement.h"
#include "game/progress/ProgressKeys.h"

#include <optional>

namespace game::attack_testing {
namespace {

// Scripted presses and animation events drive a freshly spawned fighter, and the expectations read
// the state, the last attack and the animator flags that result. Where one behaviour has several
// variants, a row struct feeds a parameterized test, and PrintTo puts the row's name into failure
// messages. Whatever start-up reads, such as attack tables or stored purchases, has to be in place
// before spawnFighter activates the object, because that call also runs the first frame. Static
// selections and input flags outlive a single test, so the AttackScene base resets them on both
// ends.
struct RunningCase {
    std::string name;
    std::string action;
    bool hasTrigger;
    UNITSTATE state;         // after the press
    std::string attack;      // lastAttack.animTrigger; "" for none
};

void PrintTo(const RunningCase& c, std::ostream* out) { *out << c.name; }

class RunningAttack : public AttackScene, public ::testing::WithParamInterface<RunningCase> {};

TEST_P(RunningAttack, StartsOutOfARun) {
    const RunningCase& c = GetParam();
    PlayerCombat& combat = spawnFighter([&](PlayerCombat& pc) {
        pc.RunningPunch = attack(c.hasTrigger ? "RunningPunch" : "");
        pc.RunningKick = attack(c.hasTrigger ? "RunningKick" : "");
    });
    // This fighter has no PlayerMovement, so the state and the flag that a run would leave behind
    // are set by hand.
    combat.playerState->currentState = UNITSTATE::RUN;
    combat.animator->SetAnimatorBool("Run", true);
    press(c.action);
    EXPECT_EQ(combat.playerState->currentState, c.state);
    EXPECT_EQ(combat.hasLastAttack() ? combat.lastAttack.animTrigger : "", c.attack);
    // The flag drops in the rows without a trigger too, although the state stays RUN there.
    EXPECT_FALSE(combat.animator->animator->getBool("Run"));
    if (!c.attack.empty()) {
        EXPECT_EQ(combat.lastAttackInput, c.action);
        EXPECT_EQ(combat.attackNum, -1) << "a running attack is no chain entry";
        // attack() gives a duration of 0.5 s, and the test controller has no clip for the running
        // triggers, so no Ready event arrives. The move has to end by its duration alone.
        advance(0.5);
        EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
    }
}

INSTANTIATE_TEST_SUITE_P(Running, RunningAttack,
                         ::testing::Values(RunningCase{"Punch", "Punch", true, UNITSTATE::ATTACK, "RunningPunch"},
                                           RunningCase{"Kick", "Kick", true, UNITSTATE::ATTACK, "RunningKick"},
                                           RunningCase{"PunchWithoutTrigger", "Punch", false, UNITSTATE::RUN, ""},
                                           RunningCase{"KickWithoutTrigger", "Kick", false, UNITSTATE::RUN, ""}),
                         CaseName());

// Both specials end in PUNCH within the press, so a punch press is then buffered like in a punch chain.
struct SpecialCase {
    std::string name;
    // The input name, which differs from the trigger for the mega combo: MEGACOMBO is pressed,
    // MegaCombo is played.
    std::string action;
    std::string attack;
};

void PrintTo(const SpecialCase& c, std::ostream* out) { *out << c.name; }

class SpecialMove : public AttackScene, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialMove, PlaysAnEntryOfItsTableAsAPunch) {
    const SpecialCase& c = GetParam();
    // With a single entry in each table, the entry the fighter picks is known in advance.
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) {
        pc.MegaCombodata = {attack("MegaCombo", 10.0f)};
        pc.SpecialPower = {attack("SpecialPower", 20.0f)};
    });
    // One unit along -x is in front of a fighter facing Right and within the attack's reach.
    spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    press(c.action);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::PUNCH);
    EXPECT_EQ(combat.lastAttack.animTrigger, c.attack);
    EXPECT_EQ(combat.lastAttack.inflictor.get(), &combat.object());
    impact(combat);
    // This press arrives while the special is still playing, so it is only remembered in
    // continuePunchCombo. The Ready event sent by moveEnds then turns it into the next attack.
    press("Punch");
    EXPECT_TRUE(combat.continuePunchCombo);
    moveEnds(combat);
    EXPECT_EQ(combat.lastAttack.animTrigger, "Punch1") << "attackNum -1 continues at the chain's first entry";
}

INSTANTIATE_TEST_SUITE_P(Specials, SpecialMove,
                         ::testing::Values(SpecialCase{"MegaCombo", "MEGACOMBO", "MegaCombo"},
                                           SpecialCase{"SpecialPower", "SpecialPower", "SpecialPower"}),
                         CaseName());

TEST_F(AttackScene, TheMegaComboTellsTheMovementForTwoSeconds) {
    PlayerMovement* movement = nullptr;
    spawnFighter([&](PlayerCombat& pc) {
        pc.MegaCombodata = {attack("MegaCombo", 10.0f)};
        // The movement component joins while the fighter is still inactive, so it starts in the
        // same first frame as the combat component.
        movement = pc.object().addComponent<PlayerMovement>();
        movement->CollisionLayer = engine::LayerMask::of(EnvironmentLayer);
    });
    advance(0.1);
    press("MEGACOMBO");
    EXPECT_TRUE(movement->UsingMegaCombo);
    // The extra 0.05 s keeps the check clear of the very frame in which the flag drops.
    advance(2.05);
    EXPECT_FALSE(movement->UsingMegaCombo);
}

TEST_F(AttackScene, ASpecialWithAnEmptyTableChangesNothing) {
    // spawnFighter fills only the punch and kick chains, which leaves the special table empty.
    PlayerCombat& combat = spawnFighter();
    press("SpecialPower");
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
    EXPECT_TRUE(loggedContaining("No SpecialPower attacks set on Fighter"));
}

TEST_F(AttackScene, TheSpecialPowerEventNeedsTheObjectPool) {
    // The emitter is set, so the missing pool is what keeps the effect from being placed. The log
    // message names the emitter by its scene path.
    PlayerCombat& combat = spawnFighter([&](PlayerCombat& pc) { pc.PowerEmiter = &world.createObject("Emitter"); });
    combat.animator->SpecialPower("Fireball");
    EXPECT_TRUE(loggedContaining("special power 'Fireball' not placed at /Emitter"));
}

TEST_F(AttackScene, TheMegaComboKeyLeavesTheFighterUnhittableUntilItsNextAttack) {
    PlayerCombat& combat = spawnFighter();
    // The key takes effect in the next frame and only changes the state. Unlike the MEGACOMBO
    // action, which ends in PUNCH, it selects no attack.
    world.input().keyDown("l");
    world.frame(engine::Time::FixedStep);
    ASSERT_EQ(combat.playerState->currentState, UNITSTATE::MEGACOMBO);
    EXPECT_FALSE(combat.hasLastAttack());

    // Health stays at the full 20 although the blow carries 5 damage, because hits are ignored in
    // this state.
    combat.Hit(attack("EnemyPunch", 5.0f));
    EXPECT_FLOAT_EQ(combat.getComponent<HealthSystem>()->CurrentHp, 20.0f);
    // No moveEnds call is needed first: a press is accepted straight out of MEGACOMBO and replaces
    // it.
    press("Punch");
    EXPECT_EQ(combat.lastAttack.animTrigger, "Punch1");
}

TEST_F(AttackScene, DefendingStopsAndTurnsUntilReleased) {
    PlayerCombat& combat = spawnFighter();
    // The fighter spawns facing Right, so it is the block that has to turn the body to the new
    // direction.
    combat.currentDirection = DIRECTION::Left;
    // Defending is a held flag polled once a frame, not an event, so a frame has to run before a
    // change to it shows.
    InputManager::defendKeyDown = true;
    world.frame(engine::Time::FixedStep);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::DEFEND);
    EXPECT_TRUE(combat.animator->animator->getBool("Defend"));
    EXPECT_NEAR(combat.transform().forward().z, -1.0f, 1e-5f) << "facing Left looks along -z";

    press("Kick");
    EXPECT_EQ(combat.lastAttack.animTrigger, "Kick1") << "attacks may start out of a block";
    // The key goes up in the middle of the kick. Ready ends the kick, and the frame after it lets
    // the polling notice the release and clear the Defend flag.
    InputManager::defendKeyDown = false;
    moveEnds(combat);
    world.frame(engine::Time::FixedStep);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
    EXPECT_FALSE(combat.animator->animator->getBool("Defend"));
}

// --- the progress store ---

struct DamageCase {
    std::string name;
    int currentPlayer;
    // A fighter missing from this list has no key in the store, which is not the same as a stored
    // 0: a 0 sets the chain damage to 0, while a missing key leaves the content's damage alone.
    std::vector<std::pair<int, float>> stored;  // fighter index, "Playerdmglevel" value
    float chainDamage;
    float megaDamage;
    float specialDamage;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class BoughtDamage : public AttackScene, public ::testing::WithParamInterface<DamageCase> {};

// The stored value replaces the damage of the punches and kicks but is added to that of the
// specials. With 7.5 stored, a chain entry goes from 1 to 7.5, the mega combo from 10 to 17.5 and
// the special power from 20 to 27.5.
TEST_P(BoughtDamage, SetsTheChainsAndRaisesTheSpecials) {
    const DamageCase& c = GetParam();
    // The selection decides which indexed key start-up reads: with fighter 2 chosen, its 4 counts
    // and the 99 of fighter 0 is ignored.
    selections::characterSelection::currentPlayer = c.currentPlayer;
    for (const auto& [fighter, value] : c.stored) store.setFloat(keys::indexed(keys::Playerdmglevel, fighter), value);
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) {
        pc.MegaCombodata = {attack("MegaCombo", 10.0f)};
        pc.SpecialPower = {attack("SpecialPower", 20.0f)};
    });
    for (const auto& d : combat.PunchCombo) EXPECT_FLOAT_EQ(d.damage, c.chainDamage);
    for (const auto& d : combat.KickCombo) EXPECT_FLOAT_EQ(d.damage, c.chainDamage);
    EXPECT_FLOAT_EQ(combat.MegaCombodata[0].damage, c.megaDamage);
    EXPECT_FLOAT_EQ(combat.SpecialPower[0].damage, c.specialDamage);

    TrainingDummy& dummy = spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    press("Punch");
    impact(combat);
    EXPECT_FLOAT_EQ(dummy.lastDamage, c.chainDamage) << "the hit carries the bought damage";
}

// In the last row fighter 1 is chosen but only fighter 0 has a stored value, so the default 1 from
// attack() and the 10 and 20 from the setup remain.
INSTANTIATE_TEST_SUITE_P(
    Store, BoughtDamage,
    ::testing::Values(DamageCase{"Bought", 0, {{0, 7.5f}}, 7.5f, 17.5f, 27.5f},
                      DamageCase{"TheChosenFightersValue", 2, {{0, 99.0f}, {2, 4.0f}}, 4.0f, 14.0f, 24.0f},
                      DamageCase{"ZeroBought", 0, {{0, 0.0f}}, 0.0f, 10.0f, 20.0f},
                      DamageCase{"NothingWrittenKeepsTheContentValues", 1, {{0, 7.5f}}, 1.0f, 10.0f, 20.0f}),
    CaseName());

struct HealthCase {
    std::string name;
    // Without a value the key is never written, and the fighter keeps its full 20 hit points.
    std::optional<int> stored;  // "Playerhealthlevel0"
    bool healthSystemFirst;     // its place on the fighter, which decides which of the two starts first
    float currentHp;
    // True when the stored value exceeds MaxHp: 50 is cut to 20 and a warning is logged.
    bool warned;
};

void PrintTo(const HealthCase& c, std::ostream* out) { *out << c.name; }

class BoughtHealth : public AttackScene, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(BoughtHealth, IsTheFightersHitPointsWhicheverStartsFirst) {
    const HealthCase& c = GetParam();
    if (c.stored) store.setInt(keys::indexed(keys::Playerhealthlevel, 0), *c.stored);
    std::vector<float> announced;
    // The listener has to be in place before the spawn, since the announcements come during the
    // fighter's first frame.
    HealthSystem::onHealthChange.add(this, [&](float percentage, engine::SceneObject*) { announced.push_back(percentage); });
    PlayerCombat& combat = spawnFighter({}, c.healthSystemFirst);
    // The event is static and the lambda refers to a local vector, so the listener goes before any
    // failed assertion can leave the test early.
    HealthSystem::onHealthChange.remove(this);

    const HealthSystem& health = *combat.getComponent<HealthSystem>();
    EXPECT_FLOAT_EQ(health.CurrentHp, c.currentHp);
    EXPECT_FLOAT_EQ(health.MaxHp, 20.0f);
    ASSERT_FALSE(announced.empty());
    // Earlier announcements may differ; only the last one has to match, for example 15 / 20 =
    // 0.75.
    EXPECT_FLOAT_EQ(announced.back(), c.currentHp / 20.0f) << "the HUD ends on the value the fighter has";
    EXPECT_EQ(loggedContaining("is above its MaxHp"), c.warned);
}

INSTANTIATE_TEST_SUITE_P(Store, BoughtHealth,
                         ::testing::Values(HealthCase{"HealthSystemFirst", 15, true, 15.0f, false},
                                           HealthCase{"HealthSystemLast", 15, false, 15.0f, false},
                                           HealthCase{"AboveMaxHp", 50, true, 20.0f, true},
                                           HealthCase{"NothingWritten", std::nullopt, false, 20.0f, false}),
                         CaseName());

TEST_F(AttackScene, StartUpFindsItsPartsAndLayers) {
    PlayerCombat& combat = spawnFighter();
    EXPECT_EQ(PlayerCombat::instace.get(), &combat);
    EXPECT_TRUE(combat.animator && combat.playerState && combat.rb);
    // The plain names on the right are the test world's layer constants, which the fighter's
    // fields of the same name have to match.
    EXPECT_EQ(combat.EnemyLayer, EnemyLayer);
    EXPECT_EQ(combat.DestroyableObjectLayer, DestroyableLayer);
    EXPECT_EQ(combat.EnvironmentLayer, EnvironmentLayer);
    EXPECT_EQ(combat.HitLayerMask, engine::LayerMask::of(EnemyLayer) | engine::LayerMask::of(DestroyableLayer));
    // Counting, where a plain search would do for presence, also catches JUMPING being added
    // twice.
    EXPECT_EQ(std::count(combat.HitableStates.begin(), combat.HitableStates.end(), UNITSTATE::JUMPING), 1);
}

TEST_F(AttackScene, InvulnerableDuringJumpKeepsJumpingUnhittable) {
    // The flag is set before activation because start-up decides whether JUMPING joins the hitable
    // states.
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) { pc.invulnerableDuringJump = true; });
    EXPECT_EQ(std::count(combat.HitableStates.begin(), combat.HitableStates.end(), UNITSTATE::JUMPING), 0);
}

// The component reads its tables from content as the scene editor wrote them.
TEST_F(AttackScene, ReadsItsAttackTablesFromContent) {
    // The file has to exist before the prototype is requested. States and direction are written by
    // name and must come back as enum values.
    content.write("prototypes/CombatOnly.json", R"({"name": "CombatOnly", "components": [{"type": "PlayerCombat",
        "PunchCombo": [{"animTrigger": "Punch1", "damage": 3, "CollSize": 1.5}],
        "AttackStates": ["IDLE", "PUNCH"], "comboContinueOnHit": false, "currentDirection": "Left"}]})");
    const engine::SceneObject& prototype = world.resources().prototype("CombatOnly");
    // The prototype is inspected without spawning a fighter from it, so these are the values as
    // loaded.
    const auto* combat = prototype.getComponent<PlayerCombat>();
    ASSERT_NE(combat, nullptr);
    // A wrong size stops the test here, before entry 0 is indexed.
    ASSERT_EQ(combat->PunchCombo.size(), 1u);
    EXPECT_FLOAT_EQ(combat->PunchCombo[0].CollSize, 1.5f);
    EXPECT_EQ(combat->AttackStates, (std::vector<UNITSTATE>{UNITSTATE::IDLE, UNITSTATE::PUNCH}));
    EXPECT_FALSE(combat->comboContinueOnHit);
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left);
}

}  // namespace
}  // namespace game::attack_testing
