// 2D triggers of user-interface elements: both objects hear trigger enter once when two colliders start to
// overlap (at least one a trigger), and again only after they have parted.

#include "UiTestSupport.h"

#include "engine/ui/BoxCollider2D.h"

namespace engine::testing {
namespace {

// Notes "Name entered by OtherName" on every 2D trigger enter.
class TriggerLog : public Component {
public:
    static constexpr std::string_view typeName = "TriggerLog";
    static void describe(TypeBuilder<TriggerLog>&) {}

protected:
    void onTriggerEnter2D(Collider2D& other) override {
        note(object().name() + " entered by " + other.object().name());
    }
};

class Triggers2D : public UiTest {
public:
    SceneObject& collider(const std::string& name, glm::vec2 center, bool trigger, SceneObject* parent = nullptr) {
        SceneObject& object = element(name, center, {20, 20}, parent);
        auto* box = object.addComponent<BoxCollider2D>();
        box->size = {20, 20};
        box->isTrigger = trigger;
        object.addComponent<TriggerLog>();
        return object;
    }
    void moveTo(SceneObject& object, glm::vec2 center) {
        object.getComponent<RectTransform>()->anchoredPosition = center;
    }
};

TEST_F(Triggers2D, EnterOncePerNewOverlapForBothObjects) {
    SceneObject& pointer = collider("Pointer", {100, 100}, true);
    SceneObject& peg = collider("Peg", {200, 100}, false);
    frame();
    EXPECT_TRUE(journal().empty());

    moveTo(peg, {115, 100});
    frame();
    frame();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pointer entered by Peg", "Peg entered by Pointer"}));

    journal().clear();
    moveTo(peg, {130, 100});  // apart
    frame();
    moveTo(peg, {110, 105});
    frame();
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pointer entered by Peg", "Peg entered by Pointer"}));

    journal().clear();
    pointer.setActive(false);
    frame();
    pointer.setActive(true);
    frame();
    EXPECT_EQ(journal().size(), 2u) << "hiding a collider ends its overlaps";
}

TEST_F(Triggers2D, TwoSolidCollidersDoNotTrigger) {
    collider("A", {100, 100}, false);
    collider("B", {105, 100}, false);
    frame();
    EXPECT_TRUE(journal().empty());
}

TEST_F(Triggers2D, CollidersOnATurningWheelPassAFixedPointer) {
    collider("Pointer", {640, 470}, true);  // above the wheel's top
    SceneObject& wheel = element("Wheel", {640, 360}, {200, 200});
    collider("Peg", {100, 200}, false, &wheel);  // on the wheel's top edge
    frame();
    ASSERT_EQ(journal().size(), 2u);

    journal().clear();
    for (int degrees = 10; degrees <= 360; degrees += 10) {
        wheel.transform().setLocalEulerAngles({0, 0, static_cast<float>(degrees)});
        frame();
    }
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pointer entered by Peg", "Peg entered by Pointer"}))
        << "one pass under the pointer per turn";
}

}  // namespace
}  // namespace engine::testing
