// The projectile launch of a fighter's animation event: where the copy appears, which way it is aimed and which
// attack it carries; an enemy launches nothing. FighterProbe plays the fighter's combat and a stand-in the
// projectile, each through the interface the launch reaches it by.

#include "UnitTestWorld.h"

#include "engine/core/TypeRegistry.h"
#include "game/unit/DamageObject.h"
#include "game/unit/IProjectile.h"
#include "game/unit/ProjectileSpawnPos.h"
#include "game/unit/Weapon.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

class ProjectileStandIn : public engine::Component, public IProjectile {
public:
    // The Knife prototype names its component by this string, so the two must stay the same.
    static constexpr std::string_view typeName = "Projectile";
    static void describe(engine::TypeBuilder<ProjectileStandIn>&) {}
    DIRECTION direction = DIRECTION::Right;
    DamageObject damage;
    void SetDirection(DIRECTION d) override { direction = d; }
    void SetDamage(const DamageObject& d) override { damage = d; }
};

class UnitAnimatorProjectileTest : public ::testing::Test {
protected:
    UnitAnimatorProjectileTest() {
        // The type has to be registered before a Knife is built from the prototype, which is where
        // its name is looked up.
        w.world.types().add<ProjectileStandIn>();
        w.content.write("prototypes/Knife.json", R"({"name": "Knife", "components": [{"type": "Projectile"}]})");
    }

    // A fighter at x = 3 facing Left whose hand bone sits at (3.5, 1.5, 0).
    UnitAnimator& fighter() {
        engine::SceneObject& hero = w.spawn("Hero", "Player", {3.0f, 0.0f, 0.0f});
        bone = &w.spawn("HandR", "Untagged", {0.5f, 1.5f, 0.0f}, &hero);
        combat = &w.add<FighterProbe>(hero, [this](FighterProbe& c) {
            c.weaponBone = bone;
            c.facing = DIRECTION::Left;
        });
        return w.model(hero);
    }

    // The copy carries the name given in the prototype. The result is null when nothing was
    // launched, so callers check it before use.
    ProjectileStandIn* launched() {
        engine::SceneObject* copy = w.world.find("Knife");
        return copy ? copy->getComponent<ProjectileStandIn>() : nullptr;
    }

    static void expectAt(const engine::SceneObject& object, glm::vec3 expected) {
        const glm::vec3 at = object.transform().position();
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.y, expected.y);
        EXPECT_FLOAT_EQ(at.z, expected.z);
    }

    UnitTestWorld w;
    // Both pointers are null until fighter() runs; the objects belong to the world, not to the
    // fixture.
    engine::SceneObject* bone = nullptr;
    FighterProbe* combat = nullptr;
};

TEST_F(UnitAnimatorProjectileTest, UnderAnEnemyNothingIsLaunched) {
    engine::SceneObject& thug = w.spawn("Thug", "Enemy");
    w.add<LogicProbe>(thug);
    UnitAnimator& model = w.model(thug);
    const std::size_t objects = w.world.objectCount();

    model.object().sendMessage("SpawnProjectile", std::string("Knife"));

    EXPECT_EQ(w.world.objectCount(), objects);
    // An enemy's launch is ignored without a report, unlike a fighter's launch of a missing
    // resource.
    EXPECT_TRUE(w.log.lines.empty());
}

TEST_F(UnitAnimatorProjectileTest, StartsAtTheWeaponBoneAimedAlongTheFightersFacing) {
    UnitAnimator& model = fighter();

    model.object().sendMessage("SpawnProjectile", std::string("Knife"));

    ProjectileStandIn* projectile = launched();
    ASSERT_NE(projectile, nullptr);
    expectAt(projectile->object(), {3.5f, 1.5f, 0.0f});
    EXPECT_EQ(projectile->direction, DIRECTION::Left);
    EXPECT_EQ(projectile->damage.damage, 0.0f) << "no weapon carried: the projectile keeps its own attack";
}

TEST_F(UnitAnimatorProjectileTest, StartsAtTheMarkerAndCarriesTheWeaponsAttack) {
    UnitAnimator& model = fighter();
    // The marker sits two levels below the bone, so the search has to go past direct children. Its
    // offset adds to the bone's (3.5, 1.5, 0), giving z = 0.25. The call to fighter() must come
    // first, as it creates the bone.
    engine::SceneObject& tip = w.spawn("Tip", "Untagged", {0.0f, 0.0f, 0.25f}, &w.spawn("Grip", "Untagged", {}, bone));
    w.add<ProjectileSpawnPos>(tip);
    Weapon knife;
    knife.damageObject.damage = 7.0f;
    combat->carried = knife;

    model.object().sendMessage("SpawnProjectile", std::string("Knife"));

    ProjectileStandIn* projectile = launched();
    ASSERT_NE(projectile, nullptr);
    expectAt(projectile->object(), {3.5f, 1.5f, 0.25f});
    EXPECT_EQ(projectile->damage.damage, 7.0f);
}

TEST_F(UnitAnimatorProjectileTest, AMissingResourceIsReported) {
    UnitAnimator& model = fighter();

    // The fixture wrote only the Knife prototype, so this name finds nothing to copy.
    model.object().sendMessage("SpawnProjectile", std::string("Boomerang"));

    EXPECT_EQ(w.log.countContaining("no projectile resource named 'Boomerang'"), 1u);
}

}  // namespace
}  // namespace game::testing
