// Ground attacks: a punch or kick near an enemy that lies knocked down in front of the fighter hits it on the
// ground. The fighter reads the enemy's state through IEnemyState; a stand-in plays the enemy.

#include "PlayerCombatTestScene.h"

#include "game/unit/IEnemyState.h"

namespace game::attack_testing {
namespace {

class EnemyStateStandIn : public engine::Component, public IEnemyState {
public:
    static constexpr std::string_view typeName = "EnemyStateStandIn";
    static void describe(engine::TypeBuilder<EnemyStateStandIn>&) {}
    UNITSTATE state = UNITSTATE::IDLE;
    UNITSTATE GetEnemyState() const override { return state; }
};

struct GroundCase {
    std::string name;
    std::string action;
    float enemyX;          // the fighter stands at the origin facing Right, towards -x
    bool withState;        // the enemy offers its state
    UNITSTATE enemyState;
    UNITSTATE fighterState;  // after the press
    std::string attack;      // lastAttack.animTrigger
};

void PrintTo(const GroundCase& c, std::ostream* out) { *out << c.name; }

class GroundAttack : public AttackScene, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundAttack, HitsOnlyAKnockedDownEnemyAheadWithinReach) {
    const GroundCase& c = GetParam();
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) {
        pc.GroundPunchData = attack("GroundPunch");
        pc.GroundKickData = attack("GroundKick");
        pc.GroundAttackDistance = 1.5f;
    });
    engine::SceneObject& enemy = world.createObject("Enemy");
    enemy.setTag("Enemy");
    enemy.transform().localPosition = {c.enemyX, 0.0f, 0.0f};
    if (c.withState) enemy.addComponent<EnemyStateStandIn>()->state = c.enemyState;

    press(c.action);

    EXPECT_EQ(combat.playerState->currentState, c.fighterState);
    EXPECT_EQ(combat.lastAttack.animTrigger, c.attack);
}

INSTANTIATE_TEST_SUITE_P(
    Ground, GroundAttack,
    ::testing::Values(
        GroundCase{"PunchOnALyingEnemyAhead", "Punch", -1.0f, true, UNITSTATE::KNOCKDOWNGROUNDED,
                   UNITSTATE::GROUNDPUNCH, "GroundPunch"},
        GroundCase{"KickOnALyingEnemyAhead", "Kick", -1.0f, true, UNITSTATE::KNOCKDOWNGROUNDED,
                   UNITSTATE::GROUNDKICK, "GroundKick"},
        GroundCase{"AStandingEnemyGetsTheChain", "Punch", -1.0f, true, UNITSTATE::IDLE, UNITSTATE::PUNCH, "Punch1"},
        GroundCase{"ALyingEnemyBehindGetsTheChain", "Punch", 1.0f, true, UNITSTATE::KNOCKDOWNGROUNDED,
                   UNITSTATE::PUNCH, "Punch1"},
        GroundCase{"ALyingEnemyOutOfReachGetsTheChain", "Punch", -2.0f, true, UNITSTATE::KNOCKDOWNGROUNDED,
                   UNITSTATE::PUNCH, "Punch1"},
        GroundCase{"AnEnemyWithoutAStateGetsTheChain", "Punch", -1.0f, false, UNITSTATE::KNOCKDOWNGROUNDED,
                   UNITSTATE::PUNCH, "Punch1"}),
    CaseName());

}  // namespace
}  // namespace game::attack_testing
