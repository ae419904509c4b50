#pragma once
// Panels stacked on one another each darken the whole screen behind them with a full-screen, see-through
// black quad. On a software GPU every such quad costs a full screen of blending, so the overlay draws the
// dimming once: the first full-screen black quad takes the combined darkness of all of them, the later ones
// are left out, and whatever lies between them is darkened in its vertex colours by the dimming drawn over
// it. With black quads this is the same picture (up to rounding): blending over black only scales what is
// under it, and scaling commutes with drawing a colour times a texture on top.
//
// A full-screen quad here is a plain-coloured one (no picture) of two triangles covering the screen, as the
// user interface draws an element's rectangle; anything else is drawn as it comes.

#include "engine/render/DrawList2D.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

class StackedDimming {
public:
    // The list to draw for a screen of `screenSize` pixels: `list` itself with fewer than two full-screen black
    // quads, else a folded copy (valid until the next call).
    const DrawList2D& drawnOnce(const DrawList2D& list, glm::vec2 screenSize);

private:
    struct Dimming {
        std::size_t firstVertex;
        float alpha;
    };

    std::vector<Dimming> dimmings_;
    std::vector<float> keptAbove_;  // per dimming: the share of light the dimmings above it let through
    std::vector<Vertex2D> darkened_;
    DrawList2D folded_;
};

}  // namespace engine
