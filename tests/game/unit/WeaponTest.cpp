// Weapon durability for both degenerate types, and the broken model left where the hand copy was.

#include "UnitTestWorld.h"

#include "engine/core/Resources.h"
#include "game/unit/Weapon.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

enum class Use { Swing, Hit };

struct DurabilityCase {
    const char* name;
    DEGENERATETYPE type;
    int timesToUse;
    std::vector<Use> uses;
    int expectedTimesToUse;
};

void PrintTo(const DurabilityCase& c, std::ostream* out) { *out << c.name; }

class WeaponDurabilityTest : public ::testing::TestWithParam<DurabilityCase> {};

TEST_P(WeaponDurabilityTest, CountsOnlyTheUsesItsTypeWearsOn) {
    const DurabilityCase& c = GetParam();
    Weapon weapon;
    weapon.degenerateType = c.type;
    weapon.timesToUse = c.timesToUse;
    for (Use use : c.uses) {
        if (use == Use::Swing) weapon.useWeapon();
        else weapon.onHitSomething();
    }
    EXPECT_EQ(weapon.timesToUse, c.expectedTimesToUse);
}

using enum DEGENERATETYPE;
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponDurabilityTest,
    ::testing::Values(DurabilityCase{"OnUseCountsEverySwing", DEGENERATEONUSE, 3, {Use::Swing, Use::Swing}, 1},
                      DurabilityCase{"OnUseIgnoresHits", DEGENERATEONUSE, 2, {Use::Hit, Use::Hit}, 2},
                      DurabilityCase{"OnHitCountsHits", DEGENERATEONHIT, 2, {Use::Hit}, 1},
                      DurabilityCase{"OnHitStopsAtZero", DEGENERATEONHIT, 1, {Use::Hit, Use::Hit, Use::Hit}, 0}),
    CaseName());

class WeaponBreakTest : public ::testing::Test {
protected:
    UnitTestWorld w;
};

TEST_F(WeaponBreakTest, BrokenModelAppearsAtTheHandCopy) {
    w.content.write("prototypes/BrokenBat.json", R"({"name": "BrokenBat", "rotation": [0, 90, 0]})");
    const engine::SceneObject& broken = w.world.resources().prototype("BrokenBat");
    engine::SceneObject& hero = w.spawn("Hero", "Player", {4.0f, 0.0f, 1.0f});
    engine::SceneObject& hand = w.spawn("BatInHand", "Untagged", {0.5f, 1.2f, 0.0f}, &hero);
    Weapon weapon;
    weapon.playerHandPrefab = &hand;
    weapon.WeaponEndState = const_cast<engine::SceneObject*>(&broken);

    weapon.BreakWeapon(w.world);

    engine::SceneObject* copy = w.world.find("BrokenBat");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    const glm::vec3 at = copy->transform().position();
    EXPECT_FLOAT_EQ(at.x, 4.5f);
    EXPECT_FLOAT_EQ(at.y, 1.2f);
    EXPECT_FLOAT_EQ(at.z, 1.0f);
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), quarterTurn)), 1.0f, 1e-5f)
        << "the broken model keeps its prototype's rotation";
}

TEST_F(WeaponBreakTest, WithoutBrokenModelNothingIsCreated) {
    engine::SceneObject& hand = w.spawn("BatInHand");
    Weapon weapon;
    weapon.playerHandPrefab = &hand;
    const std::size_t before = w.world.objectCount();

    weapon.BreakWeapon(w.world);

    EXPECT_EQ(w.world.objectCount(), before);
    EXPECT_TRUE(w.log.lines.empty());
}

}  // namespace
}  // namespace game::testing
