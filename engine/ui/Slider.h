#pragma once
// A slider: a value between minValue and maxValue (whole numbers only with wholeNumbers), shown by a fill
// and a handle and set by dragging. Pressing the slider's area moves the value to the pointer (pressing the
// handle keeps the grab offset, so the handle does not jump); dragging follows it. Every change of the value,
// from the pointer or from code, makes the content's `onValueChanged` calls (with the value as argument when
// a call has none of its own) and raises `valueChanged`; setValueWithoutNotify changes it silently.
//
// The fill is stretched from the start edge to the value (or, when the fill's image is Filled, its fill
// amount is set instead); the handle is anchored at the value. The pointer is measured against the handle's
// parent rectangle, else the fill's parent, else the slider's own.

#include "engine/core/Event.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

#include <vector>

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::string_view typeName = "SliderDirection";
    static constexpr EnumEntry<SliderDirection> entries[] = {{"LeftToRight", SliderDirection::LeftToRight},
                                                             {"RightToLeft", SliderDirection::RightToLeft},
                                                             {"BottomToTop", SliderDirection::BottomToTop},
                                                             {"TopToBottom", SliderDirection::TopToBottom}};
};

class Slider : public Selectable {
public:
    static constexpr std::string_view typeName = "Slider";
    static void describe(TypeBuilder<Slider>& type) {
        type.inherit<Selectable>()
            .field("minValue", &Slider::minValue_)
            .field("maxValue", &Slider::maxValue_)
            .field("wholeNumbers", &Slider::wholeNumbers_)
            .field("value", &Slider::value_)
            .field("direction", &Slider::direction)
            .field("fillRect", &Slider::fillRect)
            .field("handleRect", &Slider::handleRect)
            .field("onValueChanged", &Slider::onValueChanged);
    }

    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    std::vector<UiCall> onValueChanged;
    Event<float> valueChanged;

    float value() const { return value_; }
    // Clamps (and rounds with wholeNumbers); when the value changes, updates the fill and handle and notifies.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Changing the range or rounding clamps the value again, notifying when that changes it.
    void setMinValue(float minValue);
    void setMaxValue(float maxValue);
    void setWholeNumbers(bool wholeNumbers);

    // Moves the fill and handle to the value (done on every change; for a layout changed from outside).
    void updateVisuals();

    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;

private:
    float clampValue(float value) const;
    void set(float value, bool notify);
    bool horizontal() const;
    bool reversed() const;
    // The fraction of the range under a window point, or -1 when the slider's area is flat.
    float fractionAt(glm::vec2 windowPoint) const;
    const RectTransform* dragArea() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    float grabOffset_ = 0.0f;  // fraction between the press and the handle's centre, kept while dragging
};

}  // namespace engine
