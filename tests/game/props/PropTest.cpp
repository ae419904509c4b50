// Destructible props, falling boxes and breakable crates: a prop counts for the level's progress only at its
// removal (once, however often it shatters), never without a removal; a falling box hurts the unit it lands on
// past its block; a crate drops a weapon only when it is owned, and health instead of weapons.

#include "../player/PlayerCombatTestScene.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/LevelHooks.h"
#include "game/enemy/EnemyActions.h"
#include "game/progress/ProgressKeys.h"
#include "game/props/BreakableObject.h"
#include "game/props/DestructionandFallingController.h"
#include "game/props/Fallingobject.h"
#include "game/props/carscript.h"

#include <set>

namespace game::attack_testing {
namespace {

// The level flow as far as props reach it: counts the progress bar's steps.
class CountingLevel : public engine::Component, public ILevelFlow {
public:
    // CountingLevel is a registered component like the real level, so it needs a type name and a
    // describe function even though it exposes no fields.
    static constexpr std::string_view typeName = "CountingLevel";
    static void describe(engine::TypeBuilder<CountingLevel>&) {}
    bool isLevelOver() const override { return false; }
    void fighterFell() override {}
    void markRevivePoint(glm::vec3, glm::quat) override {}
    void showrevivepanel() override {}
    // The one hook that records anything. The other overrides do nothing, or report a running
    // level, so a test sees just the steps that props ask for.
    void increaseprogress() override { ++progress; }
    int progress = 0;
};

class PropScene : public AttackScene {
protected:
    // Installs the counting level and the listener before a test spawns its props. isboxhitted is
    // static and outlives a test, so it is cleared here; otherwise a box that landed in an earlier
    // test could satisfy a later check.
    PropScene() {
        world.types().add<CountingLevel>();
        level = world.createObject("Level").addComponent<CountingLevel>();
        LevelHooks::setLevel(level);
        EnemyActions::OnUnitDestroy.add(this, [this](engine::SceneObject*) { ++announced; });
        DestructionandFallingController::isboxhitted = false;
    }
    // The listener captures this fixture and the event is static, so leaving it registered would
    // let a later test call into a destroyed scene.
    ~PropScene() override { EnemyActions::OnUnitDestroy.remove(this); }

    // Builds the prop inactive and activates it as the last step, so the component finds its
    // collider, pieces and settings in place when it wakes. The setup callback runs after the
    // defaults and can override them, but still before activation.
    DestructionandFallingController& spawnProp(glm::vec3 position, bool falling,
                                               const std::function<void(DestructionandFallingController&)>& setup = {}) {
        engine::SceneObject& object = world.createObject(falling ? "Box" : "Prop");
        object.setActive(false);
        object.transform().localPosition = position;
        object.addComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 1.0f};
        // A falling box alone gets a body of its own; a standing prop has just its collider and
        // stays where it is placed. With rotation frozen the box comes down upright.
        if (falling) object.addComponent<engine::Rigidbody>()->setFreezeRotation(true);
        auto& prop = *object.addComponent<DestructionandFallingController>();
        prop.AutoDestroy = false;
        prop.time = 2.0f;
        prop.fallingobject = falling;
        engine::SceneObject& piece = world.createObject("Piece", &object);
        piece.addComponent<engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
        piece.addComponent<engine::Rigidbody>();
        // The piece starts hidden, so finding it active later proves that the shattering released
        // it.
        piece.setActive(false);
        prop.Chunks = {&piece};
        // Created after the piece, which makes it child 1 and the piece child 0. The removal test
        // reads the children by these positions, so the order of creation matters.
        engine::SceneObject& whole = world.createObject("Whole", &object);
        prop.HidingObjs = {&whole};
        if (setup) setup(prop);
        object.setActive(true);
        return prop;
    }

    CountingLevel* level = nullptr;
    // Counts the OnUnitDestroy events, which are separate from the level's progress steps; the
    // removal test expects both numbers to agree.
    int announced = 0;
};

// expectedProgress serves three checks: the progress steps, the destroy announcements, and whether
// the object is gone (0 means that it must still exist).
struct RemovalCase {
    std::string name;
    bool destroyAfterTime;
    int shatterings;
    int expectedProgress;
};
void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }

class PropRemoval : public PropScene, public ::testing::WithParamInterface<RemovalCase> {};

// Hits come 0.5 s apart and the prop's time is 2 s. With two hits the first checks fall 1 s after
// the first one, still ahead of the removal; the 3 s that follow carry both cases past it,
// whichever hit the time is measured from.
TEST_P(PropRemoval, APropCountsForTheProgressBarOnlyWhenRemoved) {
    const RemovalCase& c = GetParam();
    DestructionandFallingController& prop = spawnProp({5.0f, 0.5f, 0.0f}, false, [&](auto& p) {
        p.DestroyAftertime = c.destroyAfterTime;
    });
    // A handle turns false once its object is removed, so the last check can ask about it. The
    // prop reference must not be used after the long wait, since its object may be gone.
    engine::Handle<engine::SceneObject> object = &prop.object();
    advance(0.1);
    for (int i = 0; i < c.shatterings; ++i) {
        prop.Hit(attack("Punch1"));
        advance(0.5);
    }
    EXPECT_EQ(level->progress, 0) << "not at the hit";
    EXPECT_FALSE(object->children()[1]->activeSelf()) << "the whole parts are hidden";
    EXPECT_TRUE(object->children()[0]->activeSelf()) << "the pieces fly";
    advance(3.0);
    EXPECT_EQ(level->progress, c.expectedProgress);
    EXPECT_EQ(announced, c.expectedProgress);
    EXPECT_EQ(static_cast<bool>(object), c.expectedProgress == 0) << "removed when counted";
}

// The last case leaves both DestroyAftertime and AutoDestroy off, so nothing removes the prop: it
// shatters, stays in the scene and must bring neither progress nor an announcement.
INSTANTIATE_TEST_SUITE_P(Props, PropRemoval,
                         ::testing::Values(RemovalCase{"RemovedAfterItsTime", true, 1, 1},
                                           RemovalCase{"ShatteredTwiceCountsOnce", true, 2, 1},
                                           RemovalCase{"NeverRemovedNeverCounts", false, 1, 0}),
                         CaseName{});

TEST_F(PropScene, APunchFromTheFighterShattersAProp) {
    PlayerCombat& fighter = spawnFighter();
    DestructionandFallingController& prop = spawnProp({-1.0f, 0.5f, 0.0f}, false);
    advance(0.1);
    // spawnProp sets no layer, so this shows that the prop puts itself on the destroyable layer
    // once it is active.
    EXPECT_EQ(prop.object().layer(), DestroyableLayer);
    press("Punch");
    impact(fighter);
    EXPECT_EQ(prop.timesShattered, 1);
}

// The guard key is held throughout, yet the box takes its full 5 points: 20 - 5 = 15. Health is
// fixed at 20 to keep the sum independent of the fighter's own settings.
TEST_F(PropScene, AFallingBoxHurtsTheFighterItLandsOnPastItsDefence) {
    PlayerCombat& fighter = spawnFighter();
    HealthSystem& health = *fighter.getComponent<HealthSystem>();
    health.MaxHp = health.CurrentHp = 20.0f;
    InputManager::defendKeyDown = true;
    DestructionandFallingController& box = spawnProp({0.0f, 4.0f, 0.0f}, true);
    advance(1.5);
    EXPECT_FLOAT_EQ(health.CurrentHp, 15.0f);
    EXPECT_EQ(box.timesShattered, 1);
    EXPECT_TRUE(DestructionandFallingController::isboxhitted);
    EXPECT_EQ(level->progress, 0) << "a falling box is no unit of the level";
    // Hit is called directly, with no need for a punch to reach the box. A standing prop accepts a
    // second shattering, as the removal cases show, so the count staying at 1 is particular to
    // falling boxes.
    box.Hit(attack("Punch1"));
    EXPECT_EQ(box.timesShattered, 1) << "a falling box ignores hits";
}

// The box comes down six units to the side. The shattering count proves that it did land, without
// which the unharmed fighter would prove nothing.
TEST_F(PropScene, AFallingBoxOnTheFloorLandsWithoutHurting) {
    PlayerCombat& fighter = spawnFighter();
    DestructionandFallingController& box = spawnProp({6.0f, 3.0f, 0.0f}, true);
    advance(1.5);
    EXPECT_EQ(box.timesShattered, 1);
    EXPECT_FLOAT_EQ(fighter.getComponent<HealthSystem>()->CurrentHp, fighter.getComponent<HealthSystem>()->MaxHp);
}

TEST_F(PropScene, TheWarningMarkerDropsItsBoxAndRetiresAfterTheLanding) {
    PlayerCombat& fighter = spawnFighter();
    HealthSystem& health = *fighter.getComponent<HealthSystem>();
    health.MaxHp = health.CurrentHp = 20.0f;
    // The box prototype: a falling box, inactive so that only its copy falls.
    DestructionandFallingController& boxPrototype = spawnProp({0.0f, 0.0f, 0.0f}, true);
    // No frame runs between spawnProp activating the prototype and this line, so it has no time to
    // fall. Left active, it would be a second box at the fighter's position.
    boxPrototype.object().setActive(false);
    engine::SceneObject& marker = world.createObject("Warning");
    marker.setActive(false);
    marker.setTag("Fallingobject");
    auto& warning = *marker.addComponent<Fallingobject>();
    warning.Box = &boxPrototype.object();
    warning.warningimg = &world.createObject("Ring", &marker);
    warning.particles = &world.createObject("Particles", &marker);
    // Hidden before the marker wakes, so the check after activation shows that the marker itself
    // turns the ring on.
    warning.warningimg->setActive(false);
    engine::SceneObject& start = world.createObject("BoxStart", &marker);
    start.transform().localPosition = {0.0f, 4.0f, 0.0f};
    // The start point is a child of the marker, which stands at the origin, so the copy begins 4
    // units above the fighter.
    warning.spawnpointforbox = &start;
    marker.setActive(true);
    EXPECT_TRUE(warning.warningimg->activeSelf()) << "the warning shows on activation";

    // The drop comes after 1.9 s and the landing before 3.4 s. At 8.5 s, after the last wait, more
    // than 5 s have passed since the landing, wherever in that window it happened.
    advance(1.9);
    EXPECT_FLOAT_EQ(health.CurrentHp, 20.0f) << "nothing falls during the warning";
    advance(1.5);
    EXPECT_FLOAT_EQ(health.CurrentHp, 15.0f) << "the box fell on the fighter";
    EXPECT_FALSE(warning.warningimg->activeSelf()) << "the landing hides the warning";
    EXPECT_TRUE(marker.activeSelf());
    advance(5.1);
    EXPECT_FALSE(marker.activeSelf()) << "retired 5 s after the landing";
}

// Follows the car through its stages: three hits of 10 use up 30 health and start the fire, about
// 3 s later the explosion replaces it, and about 3 s after that the object is removed. Unlike a
// shattering prop, the car counts at the wreck and not at its removal.
TEST_F(PropScene, ACarBurnsOnItsLastHitExplodesAndGoesCountingOnce) {
    engine::SceneObject& object = world.createObject("Car");
    object.setActive(false);
    object.addComponent<engine::BoxCollider>()->size = {3.8f, 1.4f, 1.8f};
    auto& health = *object.addComponent<HealthSystem>();
    health.MaxHp = health.CurrentHp = 30.0f;
    auto& car = *object.addComponent<carscript>();
    car.box = object.getComponent<engine::BoxCollider>();
    car.body = object.addComponent<engine::MeshRenderer>();
    car.startcolor = {0.8f, 0.1f, 0.1f, 1.0f};
    car.fire = &world.createObject("Fire", &object);
    car.explosion = &world.createObject("Explosion", &object);
    car.fire->setActive(false);
    car.explosion->setActive(false);
    object.setActive(true);
    engine::Handle<engine::SceneObject> handle = &object;
    advance(0.05);
    EXPECT_EQ(object.layer(), DestroyableLayer);
    // The test sets startcolor but not the material, so the match shows that the car paints its
    // own body on start.
    EXPECT_EQ(car.body->material.color, car.startcolor);

    DamageObject hit = attack("Punch1", 10.0f);
    car.Hit(hit);
    car.Hit(hit);
    EXPECT_FALSE(car.fire->activeSelf());
    car.Hit(hit);
    EXPECT_TRUE(car.fire->activeSelf()) << "burning from the third hit";
    EXPECT_FALSE(car.box->enabled());
    EXPECT_EQ(level->progress, 1) << "counted as soon as it is wrecked";
    // The collider is already off, but a direct call still reaches the wreck. It must not bring a
    // second progress step.
    car.Hit(hit);
    EXPECT_EQ(level->progress, 1) << "once";

    advance(3.05);
    EXPECT_FALSE(car.fire->activeSelf());
    EXPECT_TRUE(car.explosion->activeSelf());
    EXPECT_EQ(car.body->material.color, car.colorEnd);
    // After this wait the car is gone, so just the handle and the level may be read; object and
    // car refer to a removed object.
    advance(3.05);
    EXPECT_FALSE(handle);
    EXPECT_EQ(level->progress, 1);
}

// There is no flag for the first weapon, because it is expected from every crate that does not
// hold health.
struct CrateCase {
    std::string name;
    bool ownsSecond;
    bool ownsThird;
    bool havehealth;
};
void PrintTo(const CrateCase& c, std::ostream* out) { *out << c.name; }

class CrateDrops : public PropScene, public ::testing::WithParamInterface<CrateCase> {
protected:
    // Copies carry the name of the object they were made from, so a name alone cannot tell them
    // apart. The prototypes are left out by address, and so are objects already waiting for
    // destruction.
    int countNamed(const std::string& name) const {
        int count = 0;
        for (const engine::SceneObject* root : world.roots())
            if (root->name() == name && !prefabs.contains(root) && !root->isDestroyPending()) ++count;
        return count;
    }
    // An inactive object to copy from (not counted).
    engine::SceneObject& prefabNamed(const std::string& name) {
        engine::SceneObject& object = world.createObject(name);
        object.setActive(false);
        prefabs.insert(&object);
        return object;
    }
    std::set<const engine::SceneObject*> prefabs;
};

TEST_P(CrateDrops, ACrateDropsOnlyTheWeaponsThePlayerOwns) {
    const CrateCase& c = GetParam();
    // Ownership is stored by a zero-based index, so index 1 is the second weapon. Nothing is
    // stored for index 0, and the test still expects that weapon to drop.
    store.setInt(keys::indexed(keys::Weapon, 1), c.ownsSecond ? 1 : 0);
    store.setInt(keys::indexed(keys::Weapon, 2), c.ownsThird ? 1 : 0);
    engine::SceneObject& crateObject = world.createObject("Crate");
    auto& crate = *crateObject.addComponent<BreakableObject>();
    crate.destroyedGO = &prefabNamed("BrokenCrate");
    crate.spawnItem = {&prefabNamed("Weapon0"), &prefabNamed("Weapon1"), &prefabNamed("Weapon2")};
    crate.health = &prefabNamed("Health");
    crate.havehealth = c.havehealth;
    advance(0.05);
    // Which weapon drops varies from hit to hit, so the test asks whether each one appeared, not
    // how often. Many hits make a chance miss negligible: with three equally likely weapons, one
    // would stay absent for 60 hits about three times in 10^11.
    constexpr int Hits = 60;
    for (int i = 0; i < Hits; ++i) crate.Hit(attack("Punch1"));

    EXPECT_EQ(countNamed("BrokenCrate"), Hits) << "a broken copy on every hit";
    if (c.havehealth) {
        EXPECT_EQ(countNamed("Health"), Hits);
        EXPECT_EQ(countNamed("Weapon0") + countNamed("Weapon1") + countNamed("Weapon2"), 0);
        return;
    }
    EXPECT_EQ(countNamed("Health"), 0);
    EXPECT_GT(countNamed("Weapon0"), 0);
    // Comparing two truth values checks both directions: an owned weapon must turn up at least
    // once, and one not owned must not turn up at all.
    EXPECT_EQ(countNamed("Weapon1") > 0, c.ownsSecond);
    EXPECT_EQ(countNamed("Weapon2") > 0, c.ownsThird);
    EXPECT_TRUE(crateObject.activeSelf()) << "a crate stays unless destroyOnHit";
}

// The health crate's player owns every weapon, so the absence of weapons there can come from
// havehealth alone and not from missing ownership.
INSTANTIATE_TEST_SUITE_P(Crates, CrateDrops,
                         ::testing::Values(CrateCase{"OnlyTheFirstOwned", false, false, false},
                                           CrateCase{"SecondOwned", true, false, false},
                                           CrateCase{"AllOwned", true, true, false},
                                           CrateCase{"HealthCrateNeverDropsWeapons", true, true, true}),
                         CaseName{});

}  // namespace
}  // namespace game::attack_testing
