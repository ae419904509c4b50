// The training dummy: where attacks find it, what it counts, and its wobble.

#include "../player/PlayerCombatTestScene.h"

#include "engine/core/Resources.h"

namespace game::attack_testing {
namespace {

// The object stays inactive until its child and component are in place, so activation finds the
// child that the layer and model checks rely on. The child has to take the layer too, not only the
// root.
TEST_F(AttackScene, ADummyJoinsTheEnemyLayerWithItsChildren) {
    engine::SceneObject& object = world.createObject("Dummy");
    object.setActive(false);
    engine::SceneObject& model = world.createObject("Model", &object);
    TrainingDummy& dummy = *object.addComponent<TrainingDummy>();
    object.setActive(true);
    EXPECT_EQ(object.layer(), EnemyLayer);
    EXPECT_EQ(model.layer(), EnemyLayer);
    EXPECT_EQ(object.tag(), "Enemy");
    EXPECT_EQ(dummy.model.get(), &model) << "the first child wobbles";
}

// The count adds up while the damage is overwritten: after blows of 3.0 and 4.5 the fields hold 2
// and 4.5, not a sum of 7.5. ResetCount clears both.
TEST_F(AttackScene, ADummyCountsItsHits) {
    TrainingDummy& dummy = spawnDummy("Dummy", {0.0f, 0.0f, 0.0f});
    dummy.Hit(attack("Punch1", 3.0f));
    dummy.Hit(attack("Kick1", 4.5f));
    EXPECT_EQ(dummy.hitCount, 2);
    EXPECT_FLOAT_EQ(dummy.lastDamage, 4.5f);
    dummy.ResetCount();
    EXPECT_EQ(dummy.hitCount, 0);
    EXPECT_FLOAT_EQ(dummy.lastDamage, 0.0f);
}

// The model swings away from the attacker first and is back at rest when the wobble is over.
struct WobbleCase {
    std::string name;
    float attackerX;
    float firstLean;  // sign of the model's up vector along x at the first swing
};

void PrintTo(const WobbleCase& c, std::ostream* out) { *out << c.name; }

class Wobble : public AttackScene, public ::testing::WithParamInterface<WobbleCase> {};

TEST_P(Wobble, SwingsAwayAndSettles) {
    const WobbleCase& c = GetParam();
    engine::SceneObject& object = world.createObject("Dummy");
    object.setActive(false);
    engine::SceneObject& model = world.createObject("Model", &object);
    // The rest pose is a 30 degree turn, so settling must return to the model's own rotation and
    // not to identity. A turn about y leaves the up vector vertical, so the lean measured below
    // comes from the wobble alone.
    model.transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat rest = model.transform().localRotation;
    TrainingDummy& dummy = *object.addComponent<TrainingDummy>();
    object.setActive(true);

    engine::SceneObject& attacker = world.createObject("Attacker");
    attacker.transform().localPosition = {c.attackerX, 0.0f, 0.0f};
    DamageObject blow = attack("Punch1");
    // The attacker's position along x decides which way the model must lean, so the blow has to
    // name its inflictor.
    blow.inflictor = &attacker;
    dummy.Hit(blow);
    // Each swing takes wobbleTime / wobbleSwings and peaks halfway through. With 0.6 s and 3
    // swings, for example, that is 0.2 s a swing and a first peak at 0.1 s.
    advance(dummy.wobbleTime / (2.0f * static_cast<float>(dummy.wobbleSwings)));  // the first swing's peak
    // Multiplying by the expected sign lets one check serve both sides: an up.x of -0.2 with a
    // firstLean of -1 gives 0.2, which passes.
    EXPECT_GT(model.transform().up().x * c.firstLean, 0.05f);
    // A whole wobbleTime on top of the part already played runs past the end of the wobble.
    advance(dummy.wobbleTime);
    EXPECT_NEAR(glm::dot(model.transform().localRotation, rest), 1.0f, 1e-6f) << "back at rest";
}

INSTANTIATE_TEST_SUITE_P(Dummy, Wobble,
                         ::testing::Values(WobbleCase{"AttackerOnTheLeft", 2.0f, -1.0f},
                                           WobbleCase{"AttackerOnTheRight", -2.0f, 1.0f}),
                         CaseName());

TEST_F(AttackScene, ADummyIsContentReady) {
    content.write("prototypes/Dummy.json", R"({"name": "Dummy", "components": [
        {"type": "BoxCollider", "size": [0.6, 2, 0.6], "center": [0, 1, 0]},
        {"type": "TrainingDummy", "wobbleAngle": 20, "hitSound": "Punch1"}],
        "children": [{"name": "Body"}]})");
    PlayerCombat& combat = spawnFighter();
    // The copy stands one unit along negative x, and the single hit counted below shows that the
    // fighter's punch reaches it there.
    engine::SceneObject& copy = world.instantiate(world.resources().prototype("Dummy"), {-1.0f, 0.0f, 0.0f},
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    TrainingDummy& dummy = *copy.getComponent<TrainingDummy>();
    EXPECT_FLOAT_EQ(dummy.wobbleAngle, 20.0f);
    press("Punch");
    impact(combat);
    EXPECT_EQ(dummy.hitCount, 1);
    // The model must be the copy's own child, so it is looked up in the copy and not in the
    // prototype.
    EXPECT_EQ(dummy.model.get(), copy.find("Body"));
}

}  // namespace
}  // namespace game::attack_testing
