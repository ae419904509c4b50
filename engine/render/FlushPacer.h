#pragma once
// Hands the frame's drawing to the GPU in parts. On a software GPU (Mesa's llvmpipe) the drawing thread shades
// vertices and sets up triangles, and the raster threads fill pixels only once the commands reach them: without
// a flush they wait for the whole frame, then the drawing thread waits for them. A flush every few thousand
// triangles lets the raster threads fill one part while the drawing thread sets up the next (a crowd of 100
// figures: the wait for the pixels after the last draw fell from 3.5 ms to under 1 ms). A hardware driver
// takes a flush as an early submission, a few a frame cost it nothing worth counting. The frame's first draw
// goes at once with the clear before it: the raster threads clear the screen and fill the first mesh (often
// the ground, much of the screen in two triangles) while the rest is set up; a small scene that never reaches
// the count gains most (10 figures: 3.5 ms a frame to 3.3).
//
//     pacer.startFrame();      // after the clear
//     pacer.drew(triangles);   // after each draw call

#include <epoxy/gl.h>

namespace engine {

class FlushPacer {
public:
    // Triangles sent between two flushes. Measured on llvmpipe with four raster threads (100 figures, 48k
    // triangles): 6.2 ms a frame with a flush every 4000, 5.4 ms every 8000, 5.9 ms every 16000.
    static constexpr int TrianglesPerFlush = 8000;

    using Flush = void (*)();
    explicit FlushPacer(Flush flush = [] { glFlush(); }) : flush_(flush) {}

    void startFrame() {
        pending_ = 0;
        first_ = true;
    }
    // Counts a draw call's triangles and flushes after the frame's first draw and once enough have gathered
    // since the last flush.
    void drew(int triangles) {
        pending_ += triangles;
        if (!first_ && pending_ < TrianglesPerFlush) return;
        flush_();
        pending_ = 0;
        first_ = false;
    }

private:
    Flush flush_;
    int pending_ = 0;
    bool first_ = true;
};

}  // namespace engine
