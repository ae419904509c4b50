#pragma once
// The root of a user interface: it fills the window and says how its units turn into pixels. With
// ScaleWithScreenSize a layout made for `referenceResolution` keeps its look on any window: the scale follows
// the window's width (match 0), its height (match 1), or a blend in between (geometric, as the common engines
// do). Canvases draw in `sortOrder`, lowest first; equal orders draw in creation order.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <glm/glm.hpp>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::string_view typeName = "CanvasScaleMode";
    static constexpr EnumEntry<CanvasScaleMode> entries[] = {
        {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
};

class Canvas : public Component {
public:
    static constexpr std::string_view typeName = "Canvas";
    static void describe(TypeBuilder<Canvas>& type) {
        type.field("scaleMode", &Canvas::scaleMode)
            .field("referenceResolution", &Canvas::referenceResolution)
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .field("scaleFactor", &Canvas::scaleFactor)
            .field("sortOrder", &Canvas::sortOrder);
    }

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height
    float scaleFactor = 1.0f;         // the scale with ConstantPixelSize
    int sortOrder = 0;

    Canvas() { rootsView(); }  // the user interface retakes its elements when the tree below it changes

    // Window pixels per canvas unit for a window of that size; always positive.
    float scaleFor(glm::vec2 screenSize) const;

protected:
    // Reports settings that cannot give a scale (they fall back to 1, and say so).
    void awake() override;
};

}  // namespace engine
