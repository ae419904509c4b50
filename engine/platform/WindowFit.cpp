#include "engine/platform/WindowFit.h"

#include <algorithm>

namespace engine {

ScreenArea fitWindow(int width, int height, const ScreenArea& usable) {
    if (usable.width <= 0 || usable.height <= 0 || width <= 0 || height <= 0)
        return {usable.x, usable.y, width, height};
    if (width <= usable.width && height <= usable.height) {
        return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width, height};
    }
    // In whole units, rounded down, so the window never passes the area; the side that limits it fills it.
    const long long w = width, h = height, areaW = usable.width, areaH = usable.height;
    const bool widerThanArea = w * areaH > h * areaW;
    const int fittedWidth = widerThanArea ? usable.width : std::max(1, static_cast<int>(w * areaH / h));
    const int fittedHeight = widerThanArea ? std::max(1, static_cast<int>(h * areaW / w)) : usable.height;
    return {usable.x + (usable.width - fittedWidth) / 2, usable.y + (usable.height - fittedHeight) / 2, fittedWidth,
            fittedHeight};
}

}  // namespace engine
