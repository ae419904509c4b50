/*
 * Works out the canvas's drawing scale from its mode and the screen size. Unusable settings fall
 * back to 1, and awake() logs them.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::scaleFor(glm::vec2 screenSize) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Keeps the divisions and logarithms below defined.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f)
        return 1.0f;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms lets doubling and halving cancel: at match 0.5, a width ratio of 2 and a
    // height ratio of 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::awake() {
    if (scaleMode == CanvasScaleMode::ScaleWithScreenSize &&
        (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f))
        log::error("Canvas on " + object().path() + ": referenceResolution must be positive in both directions; " +
                   "drawing at scale 1");
    if (scaleMode == CanvasScaleMode::ConstantPixelSize && scaleFactor <= 0.0f)
        log::error("Canvas on " + object().path() + ": scaleFactor must be positive; drawing at scale 1");
}

}  // namespace engine
