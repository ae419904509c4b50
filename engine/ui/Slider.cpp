/*
 * Converts between a value, its fraction of the range and a pointer position. Pointer input
 * becomes a fraction along the drag area, then a value, which set() clamps, stores, shows through
 * the anchors of fill and handle, and finally announces. Waking only clamps the stored value,
 * without notifying, and enabling refreshes the visuals.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::clampValue(float v) const {
    // The limits may be given in reverse, while std::clamp needs them in order.
    const float low = std::min(minValue_, maxValue_), high = std::max(minValue_, maxValue_);
    v = std::clamp(v, low, high);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float clamped = clampValue(v);
    // An unchanged value neither redraws nor notifies, which also stops a handler that sets the
    // same value back.
    if (clamped == value_) return;
    value_ = clamped;
    updateVisuals();
    if (!notify) return;
    // Health bars move on every hit: name the slider (a string built) only when it has bindings to call.
    if (!onValueChanged.empty()) invokeAll(onValueChanged, OpArg{value_}, "Slider on " + object().path());
    // value_ is read again, so when a binding has moved the slider, these listeners get the newer
    // value.
    valueChanged.raise(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: 4 between 10 and 0 gives -6 / -10 =
    // 0.6.
    if (maxValue_ == minValue_) return 0.0f;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    setValue(value_);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    setValue(value_);
    // Needed even when the value stays: 5 of 10 sits at 0.5, but at 0.25 once the maximum is 20,
    // and set() returns early.
    updateVisuals();
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

bool Slider::horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::updateVisuals() {
    const int axis = horizontal() ? 0 : 1;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        UiImage* image = fill->getComponent<UiImage>();
        glm::vec2 low(0.0f), high(1.0f);
        // A filled image keeps its full rectangle and is cut by its amount; others are resized by
        // anchors, so 0.3 reversed spans 0.7 to 1.
        if (image && image->imageType == ImageType::Filled) image->fillAmount = n;
        else if (reversed()) low[axis] = 1.0f - n;
        else high[axis] = n;
        fill->anchorMin = low;
        fill->anchorMax = high;
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 low(0.0f), high(1.0f);
        // Equal anchors pin the handle to a point along the axis, while it stretches across the
        // other one.
        low[axis] = high[axis] = reversed() ? 1.0f - n : n;
        handle->anchorMin = low;
        handle->anchorMax = high;
    }
}

const RectTransform* Slider::dragArea() const {
    // Anchors are fractions of the parent's rectangle, so the parent of the handle, or else of the
    // fill, is the track the pointer is measured on.
    for (const RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->object().parent())
            if (const auto* area = part->object().parent()->getComponent<RectTransform>()) return area;
    return getComponent<RectTransform>();
}

float Slider::fractionAt(glm::vec2 windowPoint) const {
    const RectTransform* area = dragArea();
    // -1 means no position can be told; real results lie between 0 and 1, so callers test for f >=
    // 0.
    if (!area) return -1.0f;
    const ElementGeometry g = area->geometry();
    const auto local = g.toLocal(windowPoint);
    const int axis = horizontal() ? 0 : 1;
    const float span = g.localMax[axis] - g.localMin[axis];
    if (!local || span == 0.0f) return -1.0f;
    // With the area from -80 to 120, a local position of 20 gives 100 / 200 = 0.5.
    const float f = std::clamp(((*local)[axis] - g.localMin[axis]) / span, 0.0f, 1.0f);
    return reversed() ? 1.0f - f : f;
}

void Slider::onPointerDown(const PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (!isInteractable()) return;
    grabOffset_ = 0.0f;
    if (const RectTransform* handle = handleRect.get(); handle && handle->object().activeInHierarchy()) {
        const ElementGeometry h = handle->geometry();
        if (h.contains(event.position)) {
            const float atPress = fractionAt(event.position), atHandle = fractionAt(h.windowCenter());
            // Pressing at 0.55 on a handle centred at 0.5 stores 0.05, so a drag to 0.75 sets 0.7
            // and the handle does not jump.
            if (atPress >= 0.0f && atHandle >= 0.0f) grabOffset_ = atPress - atHandle;
            return;  // pressing the handle grabs it where it is
        }
    }
    if (const float f = fractionAt(event.position); f >= 0.0f) setNormalizedValue(f);
}

void Slider::onDrag(const PointerEventData& event) {
    // A press made while the slider was not interactable was never recorded, so its drags do
    // nothing even if the slider is switched on meanwhile.
    if (!isInteractable() || !isPressed()) return;
    if (const float f = fractionAt(event.position); f >= 0.0f) setNormalizedValue(f - grabOffset_);
}

void Slider::awake() { value_ = clampValue(value_); }

void Slider::onEnable() { updateVisuals(); }

void Slider::start() { reportBrokenCalls(onValueChanged, "Slider on " + object().path(), "onValueChanged"); }

}  // namespace engine
