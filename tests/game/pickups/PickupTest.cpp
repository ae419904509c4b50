// Weapon and health pickups: range messages, the pickup press, the hand-over, the values from the progress
// store, healing, and which fighters each kind still sees after a revive.

#include "../player/PlayerCombatTestScene.h"

#include "game/LevelHooks.h"
#include "game/pickups/HealthPickup.h"
#include "game/pickups/WeaponPickup.h"
#include "game/progress/ProgressKeys.h"

#include <optional>

namespace game::attack_testing {
namespace {

// Sets up weapon and health pickups beside a fighter and checks what each side holds after a few
// fixed frames. A test places objects by world position, runs a frame so that the pickups see who
// is near, then moves something or presses a button and reads the fields of the pickup, the
// fighter or the health system. The objects used as effect and hand model are themselves roots of
// the same world, so counts by name include them. Objects expected to vanish are held through
// handles, which turn false once the object is destroyed.
class PickupScene : public AttackScene {
protected:
    // A weapon pickup at `position` whose sword has 3 uses and 2 damage in content.
    WeaponPickup& spawnWeaponPickup(glm::vec3 position) {
        engine::SceneObject& object = world.createObject("SwordPickup");
        // The object stays inactive until its fields are filled in, so the pickup starts with its
        // position, weapon and effect already set.
        object.setActive(false);
        object.transform().localPosition = position;
        WeaponPickup& pickup = *object.addComponent<WeaponPickup>();
        pickup.weapon.weaponName = "Sword";
        pickup.weapon.timesToUse = 3;
        pickup.weapon.damageObject = attack("WeaponAttack", 2.0f, 0.3f);
        pickup.weapon.playerHandPrefab = &world.createObject("SwordModel");
        pickup.pickupEffect = &world.createObject("Sparkle");
        object.setActive(true);
        return pickup;
    }
    HealthPickup& spawnHealthPickup(glm::vec3 position, int restore) {
        engine::SceneObject& object = world.createObject("HealthPack");
        // Inactive while it is set up, as with the weapon pickup, so that RestoreHP and the effect
        // are in place before it runs.
        object.setActive(false);
        object.transform().localPosition = position;
        HealthPickup& pickup = *object.addComponent<HealthPickup>();
        pickup.RestoreHP = restore;
        pickup.pickupEffect = &world.createObject("Heart");
        object.setActive(true);
        return pickup;
    }
    // Looks at root objects only, so a model hanging from a bone is not counted, and skips objects
    // already marked for destruction. An effect's template counts as one, so 2 means the template
    // and one spawned effect.
    int objectsNamed(const std::string& name) const {
        int count = 0;
        for (const engine::SceneObject* root : world.roots())
            if (root->name() == name && !root->isDestroyPending()) ++count;
        return count;
    }
};

// Both sides must agree: the fighter holds the pickup's object and the pickup holds the fighter's.
// At 3.0 neither is set, at 0.5 both are, and at 1.5 both are cleared again.
TEST_F(PickupScene, AWeaponPickupTellsTheFighterWhenItIsInRange) {
    PlayerCombat& combat = spawnFighter();
    WeaponPickup& pickup = spawnWeaponPickup({3.0f, 0.0f, 0.0f});
    world.frame(engine::Time::FixedStep);
    EXPECT_FALSE(combat.itemInRange);

    pickup.transform().localPosition = {0.5f, 0.0f, 0.0f};
    world.frame(engine::Time::FixedStep);
    EXPECT_EQ(combat.itemInRange.get(), &pickup.object());
    EXPECT_EQ(pickup.playerinRange.get(), &combat.object());

    pickup.transform().localPosition = {1.5f, 0.0f, 0.0f};
    world.frame(engine::Time::FixedStep);
    EXPECT_FALSE(combat.itemInRange);
    EXPECT_FALSE(pickup.playerinRange);
}

TEST_F(PickupScene, APunchAtAWeaponPicksItUpAndTheNextSwingsIt) {
    PlayerCombat& combat = spawnFighter();
    engine::Handle<engine::SceneObject> pickup = &spawnWeaponPickup({0.5f, 0.0f, 0.0f}).object();
    // The dummy stands on the side the fighter faces, so the first press could have been a punch;
    // the weapon in range has to win.
    TrainingDummy& target = spawnDummy("Target", {-1.0f, 0.0f, 0.0f});
    // The pickup must see the fighter in a frame before the press, or there is no item in range to
    // pick up.
    world.frame(engine::Time::FixedStep);

    press("Punch");
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::PICKUPITEM);
    EXPECT_FALSE(combat.hasLastAttack()) << "picking up is no punch";
    advance(0.2);
    ASSERT_TRUE(combat.currentWeapon);
    EXPECT_EQ(combat.currentWeapon->weaponName, "Sword");
    // The fighter becomes the inflictor of the weapon's damage, which content leaves open.
    EXPECT_EQ(combat.currentWeapon->damageObject.inflictor.get(), &combat.object());
    ASSERT_EQ(combat.weaponBone->children().size(), 1u);
    // After the hand-over the field refers to the model hanging from the weapon bone.
    EXPECT_EQ(combat.currentWeapon->playerHandPrefab.get(), combat.weaponBone->children().front());
    EXPECT_FALSE(pickup) << "the pickup is gone";
    EXPECT_EQ(objectsNamed("Sparkle"), 2) << "its effect is left behind";
    advance(0.1);
    EXPECT_EQ(combat.playerState->currentState, UNITSTATE::IDLE);

    press("Punch");
    impact(combat);
    EXPECT_EQ(combat.lastAttackInput, "WeaponAttack");
    EXPECT_FLOAT_EQ(target.lastDamage, 2.0f);
    // One swing that hit costs one use, 3 to 2.
    EXPECT_EQ(combat.currentWeapon->timesToUse, 2);
}

// The weapon takes the damage and durability of the weapon chosen in the menu; values never written leave
// the content's own.
struct WeaponStoreCase {
    std::string name;
    int chosenWeapon;
    // Keys are a name followed by the weapon's index, such as damage2 and dura2.
    std::vector<std::pair<std::string, int>> stored;
    float damage;
    int uses;
};

// GoogleTest finds this by the argument's type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const WeaponStoreCase& c, std::ostream* out) { *out << c.name; }

class WeaponValues : public PickupScene, public ::testing::WithParamInterface<WeaponStoreCase> {};

TEST_P(WeaponValues, ComeFromTheChosenWeapon) {
    const WeaponStoreCase& c = GetParam();
    // The selection is static, so every case sets it itself. It and the store must be filled
    // before the pickup is spawned, since the pickup takes its values from them by the end of the
    // first frame.
    selections::WeaponSelection::_currentWeapon = c.chosenWeapon;
    for (const auto& [key, value] : c.stored) store.setInt(key, value);
    WeaponPickup& pickup = spawnWeaponPickup({3.0f, 0.0f, 0.0f});
    world.frame(engine::Time::FixedStep);
    EXPECT_FLOAT_EQ(pickup.weapon.damageObject.damage, c.damage);
    EXPECT_EQ(pickup.weapon.timesToUse, c.uses);
}

// ChosenIndex has damage0 = 8 in the store but gets 6 and 1 from damage2 and dura2, as index 2 is
// chosen. OnlyDamageWritten shows that each value falls back by itself: damage becomes 9 while the
// uses stay at the content's 3.
INSTANTIATE_TEST_SUITE_P(Store, WeaponValues,
                         ::testing::Values(WeaponStoreCase{"Bought", 0, {{"damage0", 8}, {"dura0", 4}}, 8.0f, 4},
                                           WeaponStoreCase{"ChosenIndex", 2,
                                                           {{"damage0", 8}, {"damage2", 6}, {"dura2", 1}}, 6.0f, 1},
                                           WeaponStoreCase{"OnlyDamageWritten", 1, {{"damage1", 9}}, 9.0f, 3},
                                           WeaponStoreCase{"NothingWritten", 0, {}, 2.0f, 3}),
                         CaseName());

struct HealCase {
    std::string name;
    float hitPointsBefore;
    float pickupX;
    float hitPointsAfter;
    bool taken;
};

void PrintTo(const HealCase& c, std::ostream* out) { *out << c.name; }

class Healing : public PickupScene, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Healing, RestoresUpToMaxHpWithinRange) {
    const HealCase& c = GetParam();
    PlayerCombat& combat = spawnFighter();
    HealthSystem& health = *combat.getComponent<HealthSystem>();
    // Set after the spawn and before the first frame, so the pack meets a fighter who is already
    // hurt.
    health.CurrentHp = c.hitPointsBefore;
    engine::Handle<engine::SceneObject> pack = &spawnHealthPickup({c.pickupX, 0.0f, 0.0f}, 5).object();
    world.frame(engine::Time::FixedStep);
    world.frame(engine::Time::FixedStep);
    EXPECT_FLOAT_EQ(health.CurrentHp, c.hitPointsAfter);
    EXPECT_EQ(!pack, c.taken);
    // A pack that was taken leaves its effect beside the template, making 2; one left lying leaves
    // just the template.
    EXPECT_EQ(objectsNamed("Heart"), c.taken ? 2 : 1);
}

// Each pack restores 5: 10 becomes 15, while 18 would become 23 and stops at the maximum of 20. At
// a distance of 1.0 the pack is out of reach, so the 10 points stay and the pack remains.
INSTANTIATE_TEST_SUITE_P(Health, Healing,
                         ::testing::Values(HealCase{"InRange", 10.0f, 0.5f, 15.0f, true},
                                           HealCase{"CappedAtMaxHp", 18.0f, 0.5f, 20.0f, true},
                                           HealCase{"OutOfRange", 10.0f, 1.0f, 10.0f, false}),
                         CaseName());

TEST_F(PickupScene, AHealthPickupReportsAFighterWithoutHealthAndStillGoes) {
    engine::SceneObject& bare = world.createObject("Bare");
    // The tag alone makes this object a fighter in the pickup's eyes; it has no HealthSystem, so
    // there is nothing to heal.
    bare.setTag("Player");
    engine::Handle<engine::SceneObject> pack = &spawnHealthPickup({0.2f, 0.0f, 0.0f}, 5).object();
    world.frame(engine::Time::FixedStep);
    world.frame(engine::Time::FixedStep);
    EXPECT_TRUE(loggedContaining("no health system found on GameObject 'Bare'."));
    EXPECT_FALSE(pack);
}

// Both kinds of pickup collect the fighters again when a revive announces the new one: the revived fighter can
// pick up a weapon lying in the level and take a health pack.
TEST_F(PickupScene, AfterARevive) {
    PlayerCombat& first = spawnFighter();
    // The two pickups lie 10 units to either side of the origin, so neither is in range of a
    // fighter standing there and each can be reached without the other.
    WeaponPickup& weapon = spawnWeaponPickup({10.0f, 0.0f, 0.0f});
    engine::Handle<engine::SceneObject> pack = &spawnHealthPickup({-10.0f, 0.0f, 0.0f}, 5).object();
    // Lets both pickups collect the first fighter, so that they hold an outdated one when it is
    // destroyed.
    world.frame(engine::Time::FixedStep);
    world.destroy(first.object());
    world.frame(engine::Time::FixedStep);

    PlayerCombat& revived = spawnFighter();
    revived.getComponent<HealthSystem>()->CurrentHp = 10.0f;
    // Must come after the new fighter is spawned, since the pickups collect the fighters at this
    // moment.
    LevelHooks::onrespawn.raise();
    revived.transform().setPosition({10.0f, 0.0f, 0.0f});
    world.frame(engine::Time::FixedStep);
    EXPECT_EQ(revived.itemInRange.get(), &weapon.object()) << "the weapon pickup watches only the fallen fighter";
    EXPECT_EQ(weapon.playerinRange.get(), &revived.object());

    // Moving on to the pack also leaves the weapon's range. The 10 points set above plus 5 give
    // 15.
    revived.transform().setPosition({-10.0f, 0.0f, 0.0f});
    world.frame(engine::Time::FixedStep);
    EXPECT_FLOAT_EQ(revived.getComponent<HealthSystem>()->CurrentHp, 15.0f);
    EXPECT_FALSE(pack);
}

}  // namespace
}  // namespace game::attack_testing
