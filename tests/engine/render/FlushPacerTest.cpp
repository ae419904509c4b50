// The frame goes to the GPU in parts: a flush after its first draw and then once enough triangles have been drawn
// since the last one, none for the draws in between; the count starts again after each flush and each frame.

#include "engine/render/FlushPacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int flushes = 0;
void countFlush() { ++flushes; }

TEST(FlushPacer, FlushesAfterTheFirstDrawAndOnceEnoughTrianglesHaveGathered) {
    flushes = 0;
    FlushPacer pacer(countFlush);
    constexpr int part = FlushPacer::TrianglesPerFlush;
    const struct {
        int triangles;
        int flushesAfter;
    } draws[] = {{2, 1}, {2, 1},        {part - 3, 1}, {1, 2},       {part / 2, 2}, {part / 2 - 1, 2},
                 {1, 3}, {3 * part, 4}, {0, 4},        {part - 1, 4}};
    for (const auto& draw : draws) {
        pacer.drew(draw.triangles);
        EXPECT_EQ(flushes, draw.flushesAfter) << "after a draw of " << draw.triangles << " triangles";
    }
    pacer.startFrame();  // what the last frame left pending does not count
    pacer.drew(1);
    EXPECT_EQ(flushes, 5) << "the next frame's first draw";
    pacer.drew(part - 1);
    EXPECT_EQ(flushes, 5);
    pacer.drew(1);
    EXPECT_EQ(flushes, 6);
}

}  // namespace
}  // namespace engine
