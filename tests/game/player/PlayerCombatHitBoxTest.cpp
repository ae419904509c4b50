// What an attack hits: the hit box of the attack record in front of the fighter, against the enemy and
// destroyable layers, each target once; the jump kick's box that follows the fighter through the air.

#include "PlayerCombatTestScene.h"

#include "engine/physics/SphereCollider.h"

namespace game::attack_testing {
namespace {

// The default attack's box, facing Right (towards -x): centre (-1, 1, 0), half sizes (0.5, 0.5, 1). A dummy is
// 0.6 wide and deep and stands 2 high on its origin.
struct Placement {
    std::string name;
    glm::vec3 position;
    bool hit;
};

TEST_F(AttackScene, CheckForHitHitsEveryDummyInTheBoxOnceAndNoneOutsideIt) {
    const std::vector<Placement> placements = {
        {"Ahead", {-1.0f, 0.0f, 0.0f}, true},
        {"AtTheFarEdge", {-1.7f, 0.0f, 0.0f}, true},  // reaches x = -1.4, the box ends at -1.5
        {"TooFar", {-1.9f, 0.0f, 0.0f}, false},       // starts at -1.6
        {"Behind", {1.0f, 0.0f, 0.0f}, false},
        {"DeepButTouching", {-1.0f, 0.0f, 1.2f}, true},  // from z = 0.9
        {"TooDeep", {-1.0f, 0.0f, 1.4f}, false},         // from z = 1.1
        {"UnderTheFloorLevelOfTheBox", {-1.0f, -2.1f, 0.0f}, false},  // up to y = -0.1, the box starts at 0.5
    };
    PlayerCombat& combat = spawnFighter();
    std::vector<TrainingDummy*> dummies;
    for (const auto& p : placements) dummies.push_back(&spawnDummy(p.name, p.position));
    world.frame(engine::Time::FixedStep);

    press("Punch");
    impact(combat);
    for (std::size_t i = 0; i < placements.size(); ++i)
        EXPECT_EQ(dummies[i]->hitCount, placements[i].hit ? 1 : 0) << placements[i].name;
    EXPECT_TRUE(combat.targetHit);
}

TEST_F(AttackScene, TheBoxTurnsWithTheFacingAtTheAttacksStart) {
    PlayerCombat& combat = spawnFighter();
    TrainingDummy& left = spawnDummy("OnTheLeft", {1.0f, 0.0f, 0.0f});
    TrainingDummy& right = spawnDummy("OnTheRight", {-1.0f, 0.0f, 0.0f});
    InputManager::onDirectionInputEvent.raise({-1.0f, 0.0f}, false);  // joystick left: face Left, +x
    ASSERT_EQ(combat.currentDirection, DIRECTION::Left);
    press("Punch");
    InputManager::onDirectionInputEvent.raise({1.0f, 0.0f}, false);  // turning during the punch changes nothing
    impact(combat);
    EXPECT_EQ(left.hitCount, 1);
    EXPECT_EQ(right.hitCount, 0);
    EXPECT_EQ(combat.lastAttackDirection, DIRECTION::Left);
}

TEST_F(AttackScene, ATargetWithSeveralCollidersIsHitOnce) {
    PlayerCombat& combat = spawnFighter();
    TrainingDummy& dummy = spawnDummy("TwoColliders", {-1.0f, 0.0f, 0.0f});
    dummy.object().addComponent<engine::SphereCollider>()->center = {0.0f, 1.0f, 0.0f};
    press("Punch");
    impact(combat);
    EXPECT_EQ(dummy.hitCount, 1);
    EXPECT_FLOAT_EQ(dummy.lastDamage, 1.0f);
}

// Only the enemy and destroyable layers count; a collider there without anything to hit leaves targetHit as
// the last impact set it, an empty box clears it.
struct TargetHitCase {
    std::string name;
    int layer;             // of a plain box (no IDamagable) in the hit box; -1 for none
    bool targetHitBefore;
    bool targetHitAfter;
};

void PrintTo(const TargetHitCase& c, std::ostream* out) { *out << c.name; }

class TargetHitFlag : public AttackScene, public ::testing::WithParamInterface<TargetHitCase> {};

TEST_P(TargetHitFlag, FollowsWhatTheBoxFinds) {
    const TargetHitCase& c = GetParam();
    PlayerCombat& combat = spawnFighter();
    if (c.layer >= 0) {
        engine::SceneObject& crate = world.createObject("Crate");
        crate.setLayer(c.layer);
        crate.transform().localPosition = {-1.0f, 1.0f, 0.0f};
        crate.addComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
    }
    press("Punch");
    combat.targetHit = c.targetHitBefore;
    impact(combat);
    EXPECT_EQ(combat.targetHit, c.targetHitAfter);
}

INSTANTIATE_TEST_SUITE_P(TargetHit, TargetHitFlag,
                         ::testing::Values(TargetHitCase{"EmptyBoxClears", -1, true, false},
                                           TargetHitCase{"PlainEnemyColliderKeepsTrue", EnemyLayer, true, true},
                                           TargetHitCase{"PlainEnemyColliderKeepsFalse", EnemyLayer, false, false},
                                           TargetHitCase{"PlainDestroyableKeeps", DestroyableLayer, true, true},
                                           TargetHitCase{"OtherLayerCountsAsEmpty", 0, true, false}),
                         CaseName());

TEST_F(AttackScene, ADummyOffTheEnemyLayerIsNotHit) {
    PlayerCombat& combat = spawnFighter();
    engine::SceneObject& object = world.createObject("Bystander");
    object.setActive(false);
    object.transform().localPosition = {-1.0f, 0.0f, 0.0f};
    object.addComponent<engine::BoxCollider>()->center = {0.0f, 1.0f, 0.0f};
    TrainingDummy& bystander = *object.addComponent<TrainingDummy>();
    bystander.joinEnemyLayer = false;
    object.setActive(true);
    press("Punch");
    impact(combat);
    EXPECT_EQ(bystander.hitCount, 0);
}

// The whole path of the game: the press sets the trigger, the clip plays, its events reach the fighter through
// the model's UnitAnimator by the names the fighter answers to.
TEST_F(AttackScene, ThePunchClipsEventsHitAndEndTheMove) {
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) { pc.PunchCombo[0].animTrigger = "ClipPunch"; });
    TrainingDummy& dummy = spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    world.frame(engine::Time::FixedStep);
    press("Punch");
    advance(0.2);
    EXPECT_EQ(dummy.hitCount, 1);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::PUNCH);
    advance(0.2);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE) << "the clip's end event, before the 0.5 s timer";
    EXPECT_EQ(dummy.hitCount, 1);
}

// The jump kick looks every frame while it lasts, with the facing of the moment, and hits each target once.
TEST_F(AttackScene, TheJumpKickHitsEachTargetOnce) {
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) { pc.JumpKickData = attack("JumpKick", 3.0f); });
    TrainingDummy& first = spawnDummy("First", {-1.0f, 0.0f, 0.0f});
    TrainingDummy& behind = spawnDummy("Behind", {1.0f, 0.0f, 0.0f});
    TrainingDummy& later = spawnDummy("Later", {-5.0f, 0.0f, 0.0f});
    setGrounded(combat, false);

    press("Kick");
    ASSERT_EQ(combat.playerState->currentState, UNITSTATE::JUMPKICK);
    EXPECT_TRUE(combat.animator->animator->getBool("JumpKickActive"));
    advance(0.06);
    EXPECT_EQ(first.hitCount, 0) << "the box starts looking 0.1 s into the kick";
    advance(0.3);
    EXPECT_EQ(first.hitCount, 1);
    EXPECT_FLOAT_EQ(first.lastDamage, 3.0f);
    EXPECT_EQ(behind.hitCount, 0);

    later.transform().localPosition = {-1.2f, 0.0f, 0.0f};  // a target coming into the box mid-kick
    advance(0.1);
    EXPECT_EQ(later.hitCount, 1);

    combat.currentDirection = DIRECTION::Left;  // turning in the air takes the box along
    advance(0.1);
    EXPECT_EQ(behind.hitCount, 1);
    EXPECT_EQ(first.hitCount, 1);

    combat.playerState->currentState = UNITSTATE::LAND;  // landing ends the kick
    advance(0.04);
    behind.transform().localPosition = {1.1f, 0.0f, 0.0f};
    combat.currentDirection = DIRECTION::Right;
    later.ResetCount();
    advance(0.1);
    EXPECT_EQ(later.hitCount, 0);
    EXPECT_EQ(combat.lastAttackInput, "Kick");
}

TEST_F(AttackScene, AnAirPressWithoutAJumpKickDoesNothing) {
    PlayerCombat& combat = spawnFighter();
    setGrounded(combat, false);
    press("Punch");
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
    EXPECT_FALSE(combat.hasLastAttack());
}

}  // namespace
}  // namespace game::attack_testing
