// The projectile launch of a fighter's animation event: where the copy appears, which way it is aimed and which
// attack it carries; an enemy launches nothing. Stand-ins play the fighter's combat component, the projectile
// and the spawn marker under the names the launch looks for.

#include "UnitTestWorld.h"

#include "engine/core/TypeRegistry.h"
#include "game/unit/DamageObject.h"
#include "game/unit/Weapon.h"

#include <gtest/gtest.h>

#include <optional>

namespace game::testing {
namespace {

class CombatStandIn : public engine::Component, public IWeaponCarrier {
public:
    static constexpr std::string_view typeName = "PlayerCombat";
    static void describe(engine::TypeBuilder<CombatStandIn>& type) {
        type.field("weaponBone", &CombatStandIn::weaponBone)
            .field("currentDirection", &CombatStandIn::currentDirection);
    }
    engine::Handle<engine::SceneObject> weaponBone;
    DIRECTION currentDirection = DIRECTION::Right;
    std::optional<Weapon> carried;
    const Weapon* GetCurrentWeapon() const override { return carried ? &*carried : nullptr; }
};

class ProjectileStandIn : public engine::Component {
public:
    static constexpr std::string_view typeName = "Projectile";
    static void describe(engine::TypeBuilder<ProjectileStandIn>& type) {
        type.field("direction", &ProjectileStandIn::direction).field("damage", &ProjectileStandIn::damage);
    }
    DIRECTION direction = DIRECTION::Right;
    DamageObject damage;
};

class MarkerStandIn : public engine::Component {
public:
    static constexpr std::string_view typeName = "ProjectileSpawnPos";
    static void describe(engine::TypeBuilder<MarkerStandIn>&) {}
};

class UnitAnimatorProjectileTest : public ::testing::Test {
protected:
    UnitAnimatorProjectileTest() {
        w.world.types().add<ProjectileStandIn>();
        w.content.write("prototypes/Knife.json", R"({"name": "Knife", "components": [{"type": "Projectile"}]})");
    }

    // A fighter at x = 3 facing Left whose hand bone sits at (3.5, 1.5, 0).
    UnitAnimator& fighter() {
        engine::SceneObject& hero = w.spawn("Hero", "Player", {3.0f, 0.0f, 0.0f});
        bone = &w.spawn("HandR", "Untagged", {0.5f, 1.5f, 0.0f}, &hero);
        combat = &w.add<CombatStandIn>(hero, [this](CombatStandIn& c) {
            c.weaponBone = bone;
            c.currentDirection = DIRECTION::Left;
        });
        return w.model(hero);
    }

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
    engine::SceneObject* bone = nullptr;
    CombatStandIn* combat = nullptr;
};

TEST_F(UnitAnimatorProjectileTest, UnderAnEnemyNothingIsLaunched) {
    engine::SceneObject& thug = w.spawn("Thug", "Enemy");
    w.add<LogicProbe>(thug);
    UnitAnimator& model = w.model(thug);
    const std::size_t objects = w.world.objectCount();

    model.object().sendMessage("SpawnProjectile", std::string("Knife"));

    EXPECT_EQ(w.world.objectCount(), objects);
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
    engine::SceneObject& tip = w.spawn("Tip", "Untagged", {0.0f, 0.0f, 0.25f}, &w.spawn("Grip", "Untagged", {}, bone));
    w.add<MarkerStandIn>(tip);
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

    model.object().sendMessage("SpawnProjectile", std::string("Boomerang"));

    EXPECT_EQ(w.log.countContaining("no projectile resource named 'Boomerang'"), 1u);
}

}  // namespace
}  // namespace game::testing
