/*
 * Checks, case by case, that a wanted window size is shrunk in proportion to fit the usable screen
 * area and then centred in it.
 */
#include "engine/platform/WindowFit.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowFitTest, OpensWithinTheUsableAreaCentredAndInShape) {
    struct Case {
        const char* name;
        int width, height;
        ScreenArea usable;
        ScreenArea expected;
    };
    // For the 800x573 area the width decides: 800/1280 is 0.625, so 720 becomes 450, and the spare
    // 123 rows halve to y 61, rounded down. For 1366x600 the height decides: 1280 * 600/720 gives
    // 1066, leaving 150 on the left.
    const Case cases[] = {
        {"fits: kept, centred", 1280, 720, {0, 0, 1920, 1040}, {320, 160, 1280, 720}},
        {"an 800x600 screen with a panel", 1280, 720, {0, 0, 800, 573}, {0, 61, 800, 450}},
        {"too tall only", 1280, 720, {0, 0, 1366, 600}, {150, 0, 1066, 600}},
        {"the area starts past a side panel", 1280, 720, {64, 24, 1216, 700}, {64, 32, 1216, 684}},
        {"exactly the area", 1024, 768, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {"a second screen to the right", 800, 600, {1920, 0, 1280, 1024}, {2160, 212, 800, 600}},
        {"no usable area known", 1280, 720, {0, 0, 0, 0}, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenArea placed = fitWindow(c.width, c.height, c.usable);
        EXPECT_EQ(placed, c.expected) << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
        // An area of zero size means it is unknown; the window keeps its full size there, so the
        // bounds cannot hold.
        if (c.usable.width > 0) {
            EXPECT_GE(placed.x, c.usable.x);
            EXPECT_LE(placed.x + placed.width, c.usable.x + c.usable.width);
            EXPECT_LE(placed.y + placed.height, c.usable.y + c.usable.height);
        }
    }
}

}  // namespace
}  // namespace engine
