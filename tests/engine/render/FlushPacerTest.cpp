// The frame goes to the GPU in parts: a flush once enough triangles have been drawn since the last one, none for
// the draws in between, and the count starts again after each flush.

#include "engine/render/FlushPacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

int flushes = 0;
void countFlush() { ++flushes; }

TEST(FlushPacer, FlushesOnceEnoughTrianglesHaveGatheredAndStartsCountingAgain) {
    flushes = 0;
    FlushPacer pacer(countFlush);
    constexpr int part = FlushPacer::TrianglesPerFlush;
    const struct {
        int triangles;
        int flushesAfter;
    } draws[] = {{2, 0}, {part - 3, 0}, {1, 1}, {part / 2, 1}, {part / 2 - 1, 1}, {1, 2}, {3 * part, 3}, {0, 3}};
    for (const auto& draw : draws) {
        pacer.drew(draw.triangles);
        EXPECT_EQ(flushes, draw.flushesAfter) << "after a draw of " << draw.triangles << " triangles";
    }
}

}  // namespace
}  // namespace engine
