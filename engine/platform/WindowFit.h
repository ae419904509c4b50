#pragma once
// Where a window of a wanted size opens on a screen: no larger than the screen's usable area (the desktop
// without its panels and docks), keeping the wanted shape, and centred in that area. Pure arithmetic, so it
// is tested without a display.

namespace engine {

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// The window's place and size for `width` x `height` on `usable`. A window that fits keeps its size; a larger
// one is scaled down, both sides by the same factor, until it fits. An empty usable area (none known) leaves the
// size as wanted, at the area's corner.
ScreenArea fitWindow(int width, int height, const ScreenArea& usable);

}  // namespace engine
