// Sliders: dragging sets the value from the pointer, values are clamped (and rounded to whole numbers when
// asked), every change notifies the bindings and listeners, and the fill and handle follow the value.

#include "UiTestSupport.h"

#include "engine/ui/Slider.h"
#include "tests/bench/AllocationCounter.h"

namespace engine::testing {
namespace {

// A 400-wide slider across the window's middle (x 440..840) with a fill and a 20-wide handle.
class SliderTest : public UiTest {
public:
    SliderTest() {
        SceneObject& object = panel("Volume", {640, 360}, {400, 40});
        SceneObject& fillArea = element("FillArea", {200, 20}, {400, 40}, &object);
        SceneObject& fill = panel("Fill", {0, 0}, {0, 0}, &fillArea);
        SceneObject& handleArea = element("HandleArea", {200, 20}, {400, 40}, &object);
        SceneObject& handle = panel("Handle", {0, 0}, {20, 40}, &handleArea);
        // sizeDelta is added to the span between the anchors, so zero puts the fill's edges
        // exactly on its anchors, while the handle stays 20 wide and takes its area's height.
        fill.getComponent<RectTransform>()->sizeDelta = {0, 0};
        handle.getComponent<RectTransform>()->sizeDelta = {20, 0};
        receiver = world.createObject("Settings").addComponent<Receiver>();
        slider = object.addComponent<Slider>();
        slider->fillRect = fill.getComponent<RectTransform>();
        slider->handleRect = handle.getComponent<RectTransform>();
        slider->onValueChanged.push_back({Handle<SceneObject>(&receiver->object()), "", "Scale", {}});
        // The cast cuts off the fraction, so a value a hair under 0.25 would be noted as 24. Tests
        // that compare the journal therefore use values that are exact in binary, such as 0.25,
        // 0.75 or whole numbers.
        slider->valueChanged.add(this, [](float v) { note("listener " + std::to_string(static_cast<int>(v * 100))); });
    }

    // Window x for a fraction of the slider's width, for example 540 for 0.25. It holds only while
    // the slider spans 440..840.
    static float atFraction(float f) { return 440.0f + 400.0f * f; }

    Slider* slider = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
    press(1, {atFraction(0.25f), 360});
    frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    move(1, {atFraction(0.75f), 380});  // off the slider vertically still drags
    frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // Far beyond the right edge the value must stop at the maximum exactly, so this is compared
    // without a tolerance.
    move(1, {2000, 360});
    frame();
    EXPECT_EQ(slider->value(), 1.0f);
    release(1, {2000, 360});
    move(1, {atFraction(0.1f), 360});
    frame();
    EXPECT_EQ(slider->value(), 1.0f) << "a released pointer no longer drags";
    // Three changes give three pairs, with the binding called before the listener each time. The
    // release and the move after it add nothing.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Settings.Scale 0.25", "listener 25", "Settings.Scale 0.75",
                                                   "listener 75", "Settings.Scale 1", "listener 100"}));
}

// The press is 6 pixels right of the handle's centre, inside its half width of 10. Taken as a
// plain position it would give 0.515, so the slider has to keep that offset and subtract it while
// dragging, which makes the later move land on 0.6. The silent setter must also have moved the
// handle, or the press would miss it.
TEST_F(SliderTest, GrabbingTheHandleKeepsTheValueUntilItMoves) {
    slider->setValueWithoutNotify(0.5f);
    press(1, {atFraction(0.5f) + 6, 360});  // on the handle, off its centre
    frame();
    EXPECT_EQ(slider->value(), 0.5f);
    move(1, {atFraction(0.6f) + 6, 360});
    frame();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

// The value starts at 0, so a press or drag that got through would show both in the value and in
// the journal.
TEST_F(SliderTest, ANonInteractableSliderDoesNotMove) {
    slider->interactable = false;
    press(1, {atFraction(0.5f), 360});
    move(1, {atFraction(0.7f), 360});
    frame();
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(journal().empty());
}

struct ValueCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    float set;
    float expected;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class SliderValues : public SliderTest, public ::testing::WithParamInterface<ValueCase> {};

// The range and rounding are set first because setValue applies them when called: under the
// starting range of 0..1, a value of 6.6 would be clamped to 1 instead of rounding to 7. Clamping
// also holds with whole numbers, where 4 in 0..3 gives 3.
TEST_P(SliderValues, AreClampedAndRounded) {
    const ValueCase& c = GetParam();
    slider->setMaxValue(c.maxValue);
    slider->setMinValue(c.minValue);
    slider->setWholeNumbers(c.wholeNumbers);
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(ValueCase{"InRange", 0, 1, false, 0.3f, 0.3f},
                                           ValueCase{"AboveTheMaximum", 0, 1, false, 1.5f, 1.0f},
                                           ValueCase{"BelowTheMinimum", 0.2f, 1, false, -3, 0.2f},
                                           ValueCase{"WholeNumbersRound", 0, 10, true, 6.6f, 7.0f},
                                           ValueCase{"WholeNumbersClamp", 0, 3, true, 4, 3.0f}),
                         CaseName{});

// Raising the maximum leaves the value at 0 and is silent, the second 4 changes nothing, and 6 is
// set silently. Only the first 4 and the clamp from 6 to 5 are journalled.
TEST_F(SliderTest, EveryChangeNotifiesOnceAndOnlyChanges) {
    slider->setMaxValue(10);
    slider->setValue(4);
    slider->setValue(4);
    slider->setValueWithoutNotify(6);
    slider->setMaxValue(5);  // clamps 6 to 5
    EXPECT_EQ(journal(), (std::vector<std::string>{"Settings.Scale 4", "listener 400", "Settings.Scale 5",
                                                   "listener 500"}));
}

TEST_F(SliderTest, TheFillAndHandleFollowTheValue) {
    slider->setValue(0.25f);
    const WindowRect fill = slider->fillRect->windowRect();
    EXPECT_NEAR(fill.min.x, 440, 1e-3f);
    EXPECT_NEAR(fill.max.x, 540, 1e-3f);
    EXPECT_NEAR(slider->handleRect->geometry().windowCenter().x, 540, 1e-3f);

    // A filled image shows its part through fillAmount, so its rectangle must stay at the full
    // 440..840; narrowing that as well would shrink the bar twice.
    auto* filled = slider->fillRect->getComponent<UiImage>();
    filled->imageType = ImageType::Filled;
    slider->setValue(0.75f);
    EXPECT_NEAR(filled->fillAmount, 0.75f, 1e-5f);
    EXPECT_NEAR(slider->fillRect->windowRect().max.x, 840, 1e-3f) << "a filled image spans the whole area";

    // The direction is a plain field, so a new value is set before the handle is read. Measured
    // from the right edge, 0.25 is 840 - 100 = 740.
    slider->direction = SliderDirection::RightToLeft;
    slider->setValue(0.25f);
    EXPECT_NEAR(slider->handleRect->geometry().windowCenter().x, 740, 1e-3f);
}

TEST_F(SliderTest, ASliderWithoutBindingsMovesWithoutAllocating) {
    // A health bar is set on every hit: with nothing bound, a change must not build the message name.
    slider->onValueChanged.clear();
    slider->valueChanged.clear();
    // One change before counting starts keeps any first-use allocation out of the measurement.
    slider->setValue(0.5f);
    const std::uint64_t before = bench::allocationCount();
    // The values run 0, 0.1 up to 0.9 and start over, so each of the 100 calls is a real change
    // and none can return early as a repeat. The last, i = 99, leaves 0.9.
    for (int i = 0; i < 100; ++i) slider->setValue(static_cast<float>(i % 10) / 10.0f);
    EXPECT_EQ(bench::allocationCount() - before, 0u);
    EXPECT_NEAR(slider->value(), 0.9f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
