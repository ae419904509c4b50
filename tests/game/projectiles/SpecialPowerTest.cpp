// The level's object pool and the fighter's special power: pool order when every copy is in use, free copies
// first, unknown tags; the power placed at the emitter, hurting and freezing what it touches and releasing it,
// its arming delay, and enemies already beaten.

#include "../player/PlayerCombatTestScene.h"

#include "game/projectiles/R_ObjectPooler.h"
#include "game/player/PlayerMovement.h"
#include "game/projectiles/Projectile.h"
#include "game/projectiles/SpecialPower.h"

namespace game::attack_testing {
namespace {

// Builds the scene's parts on top of AttackScene. Objects are filled in while inactive and then
// switched on, so that their components awake with complete data.
class PowerScene : public AttackScene {
protected:
    // A pool object holding `entries` (tag, prefab, size), awoken at once.
    R_ObjectPooler& spawnPooler(std::vector<Pool> entries) {
        // The pool makes its copies when it awakes, so the entries have to be in place before the
        // object is activated.
        engine::SceneObject& object = world.createObject("ObjectPooler");
        object.setActive(false);
        auto& pooler = *object.addComponent<R_ObjectPooler>();
        pooler._pools = std::move(entries);
        object.setActive(true);
        return pooler;
    }
    // An inactive object to copy from.
    engine::SceneObject& prefab(const std::string& name) {
        engine::SceneObject& object = world.createObject(name);
        object.setActive(false);
        return object;
    }
    // A still power with a trigger box two units wide, armed after `armingDelay` seconds.
    engine::SceneObject& powerPrefab(float armingDelay) {
        // The box spans x and z from -1 to 1 and y from 0 to 2 around the power, which matches the
        // height of the enemies' capsules.
        engine::SceneObject& object = prefab("FireBall");
        auto& box = *object.addComponent<engine::BoxCollider>();
        box.size = {2.0f, 2.0f, 2.0f};
        box.center = {0.0f, 1.0f, 0.0f};
        box.isTrigger = true;
        auto& power = *object.addComponent<SpecialPower>();
        power.Collider = &box;
        power.timetodisappear = armingDelay;
        power.HitEffect = "Spark";
        // Slow motion on a hit would change how fast game time runs, and the tests count on plain
        // seconds.
        power.activateSlowMotionOnHit = false;
        return object;
    }
    // An enemy built like the game's units: tag "Enemy", capsule body, hit points, a model with its animator.
    HealthSystem& spawnEnemy(const std::string& name, glm::vec3 position, float hp = 30.0f) {
        engine::SceneObject& enemy = world.createObject(name);
        enemy.setActive(false);
        enemy.setTag("Enemy");
        enemy.setLayer(EnemyLayer);
        enemy.transform().localPosition = position;
        auto& capsule = *enemy.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 2.0f;
        capsule.center = {0.0f, 1.0f, 0.0f};
        enemy.addComponent<engine::Rigidbody>()->setFreezeRotation(true);
        auto& health = *enemy.addComponent<HealthSystem>();
        health.MaxHp = hp;
        // Starting the enemy fills its hit points to MaxHp, so a test that wants a beaten enemy
        // must lower them after the first advance.
        health.CurrentHp = hp;
        engine::SceneObject& model = world.createObject("Model", &enemy);
        model.addComponent<engine::Animator>()->setController("TestFighter");
        model.addComponent<UnitAnimator>();
        enemy.setActive(true);
        return health;
    }
    // The attack's 7 damage is what a hit by the power takes off. The emitter sits 1.5 to the
    // fighter's -x side, where the tests also place their enemies.
    PlayerCombat& spawnPowerFighter() {
        return spawnFighter([this](PlayerCombat& combat) {
            combat.SpecialPower = {attack("SpecialPower", 7.0f)};
            combat.PowerEmiter = &world.createObject("Emitter", &combat.object());
            combat.PowerEmiter->transform().localPosition = {-1.5f, 0.0f, 0.0f};
        });
    }
    // Looks at position only: units keep their rotation frozen at all times, so rotation would not
    // tell a frozen enemy from a free one.
    static bool frozen(const engine::Rigidbody& body) {
        return body.freezePositionX && body.freezePositionY && body.freezePositionZ;
    }
};

TEST_F(PowerScene, APoolInUseHandsOutItsOldestCopyAndAFreedCopyFirst) {
    R_ObjectPooler& pooler = spawnPooler({{"Spark", &prefab("Spark"), 2}});
    const engine::ObjectPool* sparks = pooler.poolOf("Spark");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->size(), 2u);
    EXPECT_EQ(sparks->inUse(), 0u) << "made inactive";

    engine::SceneObject* first = pooler.SpawnFromPoolonlyforpos("Spark", {1.0f, 0.0f, 0.0f});
    engine::SceneObject* second = pooler.SpawnFromPoolonlyforpos("Spark", {2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Both in use: the oldest jumps to the new place.
    engine::SceneObject* third = pooler.SpawnFromPoolonlyforpos("Spark", {3.0f, 0.0f, 0.0f});
    EXPECT_EQ(third, first);
    EXPECT_FLOAT_EQ(third->transform().position().x, 3.0f);
    // Still two: a full pool moves a copy that is in use and does not grow.
    EXPECT_EQ(sparks->inUse(), 2u);
    // A copy given back (deactivated) is handed out before the one in use.
    second->setActive(false);
    EXPECT_EQ(pooler.SpawnFromPoolonlyforpos("Spark", {4.0f, 0.0f, 0.0f}), second);
}

TEST_F(PowerScene, AnUnknownTagOrABrokenEntryIsReportedAndGivesNothing) {
    // One good entry, one without a prefab and one repeating a tag. The bad ones are reported and
    // skipped, and the pool still awakes.
    R_ObjectPooler& pooler = spawnPooler({{"Spark", &prefab("Spark"), 1}, {"Empty", {}, 3}, {"Spark", &prefab("X"), 1}});
    EXPECT_EQ(pooler.SpawnFromPoolonlyforpos("Smoke", {}), nullptr);
    EXPECT_TRUE(loggedContaining("holds no tag 'Smoke'"));
    EXPECT_TRUE(loggedContaining("'Empty' has no prefab"));
    EXPECT_TRUE(loggedContaining("'Spark' is listed twice"));
    EXPECT_FALSE(pooler.hasTag("Empty"));
}

TEST_F(PowerScene, ThePowerHurtsAndFreezesEachEnemyItTouchesAndReleasesThem) {
    // FireBall is listed first on purpose: the power is later picked as the pool's first child.
    spawnPooler({{"FireBall", &powerPrefab(0.1f), 1}, {"Spark", &prefab("Spark"), 2}});
    PlayerCombat& fighter = spawnPowerFighter();
    HealthSystem& near = spawnEnemy("Near", {-1.5f, 0.0f, 0.0f});
    // At z 0.6 with a radius of 0.4 the capsule covers 0.2 to 1.0, inside the power's box, so only
    // its 0 hit points can keep it from being hit.
    HealthSystem& beaten = spawnEnemy("Beaten", {-1.5f, 0.0f, 0.6f});
    advance(0.1);
    beaten.CurrentHp = 0.0f;  // after its start, which fills it

    fighter.InstianteFireBall("FireBall");
    // The pool's copies sit under it in the order of its entries.
    engine::SceneObject* power = R_ObjectPooler::instance->object().children().front();
    EXPECT_TRUE(power->activeSelf());
    EXPECT_FLOAT_EQ(power->transform().position().x, -1.5f) << "placed at the emitter";
    // 0.05 s is less than the arming delay of 0.1 s, so the contact does not count yet.
    advance(0.05);
    EXPECT_FLOAT_EQ(near.CurrentHp, 30.0f) << "not armed yet";

    advance(0.2);
    // 30 - 7. The enemy stood in the box before it was armed, so arming must also catch contacts
    // that already exist.
    EXPECT_FLOAT_EQ(near.CurrentHp, 23.0f) << "the fighter's special-power damage";
    EXPECT_FLOAT_EQ(beaten.CurrentHp, 0.0f);
    auto& body = *near.getComponent<engine::Rigidbody>();
    EXPECT_TRUE(frozen(body));
    EXPECT_FALSE(frozen(*beaten.getComponent<engine::Rigidbody>())) << "an enemy at 0 hit points is ignored";
    EXPECT_EQ(R_ObjectPooler::instance->poolOf("Spark")->inUse(), 1u) << "the electric hit effect";

    // The hit came about 0.1 s after the launch. By now 1.75 s have passed, beyond the 1.6 s at
    // which the release and the end are due.
    advance(1.5);
    EXPECT_FALSE(frozen(body)) << "released 1.5 s after the hit";
    // The release frees the position but must keep the rotation frozen, or the body could tip
    // over.
    EXPECT_TRUE(body.freezeRotationX && body.freezeRotationY && body.freezeRotationZ) << "standing as units do";
    EXPECT_FALSE(power->activeSelf()) << "the power ends 1.5 s after its first hit";
    EXPECT_FLOAT_EQ(near.CurrentHp, 23.0f) << "one hit per contact";
}

TEST_F(PowerScene, APowerArmedAfterItsThreeSecondsNeverHits) {
    // The delay of 3.5 s is longer than the 3 s the power stays active.
    spawnPooler({{"FireBall", &powerPrefab(3.5f), 1}});
    PlayerCombat& fighter = spawnPowerFighter();
    HealthSystem& near = spawnEnemy("Near", {-1.5f, 0.0f, 0.0f});
    advance(0.1);
    fighter.InstianteFireBall("FireBall");
    engine::SceneObject* power = R_ObjectPooler::instance->object().children().front();
    advance(3.1);
    EXPECT_FALSE(power->activeSelf()) << "ends 3 s after its activation";
    // Runs on to 4.1 s, past the arming time, to show that a power which has ended does not arm
    // late.
    advance(1.0);
    EXPECT_FLOAT_EQ(near.CurrentHp, 30.0f);
}

// No pooler is spawned here, so the call has to report the missing pool and return without using
// it.
TEST_F(PowerScene, WithoutAPoolThePowerIsReportedAndNothingIsPlaced) {
    PlayerCombat& fighter = spawnPowerFighter();
    fighter.InstianteFireBall("FireBall");
    EXPECT_TRUE(loggedContaining("no object pool in this scene: special power 'FireBall'"));
}

TEST_F(PowerScene, AThrownProjectileFliesItsWayAndHitsTheFirstEnemyOnce) {
    TrainingDummy& target = spawnDummy("Target", {-3.0f, 0.0f, 0.0f});
    engine::SceneObject& thrown = world.createObject("Knife");
    thrown.setActive(false);
    thrown.transform().localPosition = {0.0f, 1.0f, 0.0f};
    thrown.addComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
    // Without gravity the knife keeps its height of 1 on the way to the target.
    thrown.addComponent<engine::Rigidbody>()->useGravity = false;
    auto& projectile = *thrown.addComponent<Projectile>();
    // Direction and damage are set before activation, so they are there when the projectile
    // awakes.
    projectile.SetDirection(DIRECTION::Right);
    projectile.SetDamage(attack("WeaponAttack", 4.0f));
    thrown.setActive(true);
    // The projectile removes itself on its hit, so the last check asks the handle; the reference
    // must not be used by then.
    engine::Handle<engine::SceneObject> handle = &thrown;
    advance(0.1);
    EXPECT_LT(thrown.transform().position().x, 0.0f) << "Right is world -x";
    // The collider was added as a solid one; the projectile turns it into a trigger itself.
    EXPECT_TRUE(thrown.getComponent<engine::BoxCollider>()->isTrigger);
    advance(0.5);
    EXPECT_EQ(target.hitCount, 1);
    EXPECT_FLOAT_EQ(target.lastDamage, 4.0f);
    EXPECT_FALSE(handle) << "removed on its hit";
}

struct FlightCase {
    std::string name;
    std::optional<DIRECTION> movementFacing;  // none: the fighter has not walked yet
    float expectedVelocityX;
};
void PrintTo(const FlightCase& c, std::ostream* out) { *out << c.name; }

// Takes only the parameter interface, because PowerScene already brings the test base class and
// TestWithParam would add a second one.
class PowerFlight : public PowerScene, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(PowerFlight, AFlyingPowerSetsOffAlongTheFightersFacing) {
    const FlightCase& c = GetParam();
    // The prefab is changed before the pool is spawned, since the pool copies it as it is at that
    // moment.
    engine::SceneObject& ball = powerPrefab(0.1f);
    ball.getComponent<SpecialPower>()->isProjectileObject = true;
    ball.getComponent<SpecialPower>()->speed = 9.0f;
    ball.addComponent<engine::Rigidbody>()->useGravity = false;
    spawnPooler({{"FireBall", &ball, 1}});
    PlayerCombat& fighter = spawnPowerFighter();
    auto& movement = *fighter.object().addComponent<PlayerMovement>();
    // Without a facing the movement keeps its initial direction, and the power has to take its way
    // from the attack side.
    if (c.movementFacing) movement.currentDirection = *c.movementFacing;
    fighter.InstianteFireBall("FireBall");
    engine::SceneObject* power = R_ObjectPooler::instance->object().children().front();
    // Read with no frame in between: the launch itself sets the velocity. Right is world -x, so a
    // speed of 9 becomes -9.
    EXPECT_FLOAT_EQ(power->getComponent<engine::Rigidbody>()->velocity().x, c.expectedVelocityX);
}

INSTANTIATE_TEST_SUITE_P(Powers, PowerFlight,
                         ::testing::Values(FlightCase{"FacingLeftFliesToPlusX", DIRECTION::Left, 9.0f},
                                           FlightCase{"FacingRightFliesToMinusX", DIRECTION::Right, -9.0f},
                                           FlightCase{"NotWalkedYetFliesTheWayItAttacks", std::nullopt, -9.0f}),
                         CaseName{});

}  // namespace
}  // namespace game::attack_testing
