// Swinging a carried weapon: the swing itself, and when each kind of weapon wears out and breaks.

#include "PlayerCombatTestScene.h"

namespace game::attack_testing {
namespace {

class WeaponScene : public AttackScene {
protected:
    // A sword whose hand model and broken model are live objects standing in for their prototypes.
    Weapon sword(DEGENERATETYPE type, int uses) {
        Weapon weapon;
        weapon.weaponName = "Sword";
        weapon.playerHandPrefab = &world.createObject("SwordModel");
        weapon.WeaponEndState = &world.createObject("BrokenSword");
        weapon.timesToUse = uses;
        weapon.degenerateType = type;
        weapon.damageObject = attack("WeaponAttack", 5.0f, 0.3f);
        return weapon;
    }

    int objectsNamed(const std::string& name) const {
        int count = 0;
        for (const engine::SceneObject* root : world.roots())
            if (root->name() == name && !root->isDestroyPending()) ++count;
        return count;
    }

    // One swing; the target stands in the box for a hit and far away for a miss. Runs until the swing is over.
    void swing(PlayerCombat& combat, TrainingDummy& target, bool hits) {
        target.transform().localPosition = hits ? glm::vec3(-1.0f, 0.0f, 0.0f) : glm::vec3(-10.0f, 0.0f, 0.0f);
        world.frame(engine::Time::FixedStep);
        press("Punch");
        ASSERT_EQ(combat.playerState->currentState, UNITSTATE::USEWEAPON);
        impact(combat);
        advance(0.35);
    }
};

TEST_F(WeaponScene, ASwingIsTheWeaponsAttack) {
    PlayerCombat& combat = spawnFighter();
    TrainingDummy& target = spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    combat.equipWeapon(sword(DEGENERATETYPE::DEGENERATEONUSE, 5));
    ASSERT_EQ(combat.weaponBone->children().size(), 1u);
    EXPECT_EQ(combat.GetCurrentWeapon()->playerHandPrefab.get(), combat.weaponBone->children().front());

    press("Punch");
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::USEWEAPON);
    EXPECT_EQ(combat.lastAttackInput, "WeaponAttack");
    EXPECT_EQ(combat.lastAttack.animTrigger, "WeaponAttack");
    EXPECT_EQ(combat.attackNum, -1) << "a swing is no punch";
    impact(combat);
    EXPECT_FLOAT_EQ(target.lastDamage, 5.0f);
    EXPECT_EQ(target.lastDamage, combat.currentWeapon->damageObject.damage);
    press("Punch");
    EXPECT_EQ(target.hitCount, 1) << "no input is taken during a swing";
    advance(0.35);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
}

struct DurabilityCase {
    std::string name;
    DEGENERATETYPE type;
    int uses;
    std::vector<bool> hits;       // one swing each
    std::vector<int> usesAfter;   // after each swing that leaves the weapon whole
    std::size_t breaksOnSwing;    // 0-based
};

void PrintTo(const DurabilityCase& c, std::ostream* out) { *out << c.name; }

class Durability : public WeaponScene, public ::testing::WithParamInterface<DurabilityCase> {};

TEST_P(Durability, WearsAndBreaksAsItsTypeSays) {
    const DurabilityCase& c = GetParam();
    PlayerCombat& combat = spawnFighter();
    TrainingDummy& target = spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    combat.equipWeapon(sword(c.type, c.uses));

    for (std::size_t i = 0; i < c.hits.size(); ++i) {
        swing(combat, target, c.hits[i]);
        world.frame(engine::Time::FixedStep);  // the broken hand model goes at the end of a frame
        if (i < c.breaksOnSwing) {
            ASSERT_TRUE(combat.currentWeapon) << "swing " << i;
            EXPECT_EQ(combat.currentWeapon->timesToUse, c.usesAfter[i]) << "swing " << i;
            EXPECT_EQ(objectsNamed("BrokenSword"), 1) << "swing " << i;
        } else {
            EXPECT_FALSE(combat.currentWeapon) << "swing " << i;
            EXPECT_TRUE(combat.weaponBone->children().empty()) << "the hand copy is gone";
            EXPECT_EQ(objectsNamed("BrokenSword"), 2) << "the broken model is left where the hand was";
            EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, Durability,
    ::testing::Values(
        DurabilityCase{"OnUseCountsEverySwing", DEGENERATETYPE::DEGENERATEONUSE, 2, {true, false}, {1}, 1},
        DurabilityCase{"OnUseLastUseMisses", DEGENERATETYPE::DEGENERATEONUSE, 1, {false}, {}, 0},
        DurabilityCase{"OnHitCountsOnlyHits", DEGENERATETYPE::DEGENERATEONHIT, 2, {false, true, false}, {2, 1}, 2},
        // With one use left, the swing breaks the weapon whether or not it hits.
        DurabilityCase{"OnHitLastUseMisses", DEGENERATETYPE::DEGENERATEONHIT, 2, {true, false}, {1}, 1},
        DurabilityCase{"OnHitLastUseHits", DEGENERATETYPE::DEGENERATEONHIT, 1, {true}, {}, 0},
        // A weapon that starts without uses (nothing bought) breaks after one swing of either kind.
        DurabilityCase{"OnUseWithoutUses", DEGENERATETYPE::DEGENERATEONUSE, 0, {true}, {}, 0},
        DurabilityCase{"OnHitWithoutUses", DEGENERATETYPE::DEGENERATEONHIT, 0, {true}, {}, 0}),
    CaseName());

TEST_F(WeaponScene, WithoutAWeaponBoneTheWeaponIsCarriedWithoutAHandModel) {
    PlayerCombat& combat = spawnFighter([](PlayerCombat& pc) { pc.weaponBone.reset(); });
    TrainingDummy& target = spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    combat.equipWeapon(sword(DEGENERATETYPE::DEGENERATEONUSE, 1));
    EXPECT_TRUE(loggedContaining("No weaponBone set on Fighter"));
    swing(combat, target, true);
    world.frame(engine::Time::FixedStep);
    EXPECT_FALSE(combat.currentWeapon);
    EXPECT_EQ(objectsNamed("SwordModel"), 1) << "the prototype itself is never destroyed";
    EXPECT_EQ(target.hitCount, 1);
}

}  // namespace
}  // namespace game::attack_testing
