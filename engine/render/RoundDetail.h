#pragma once
// How finely a round mesh (sphere, capsule, cylinder) is cut for the size it has on screen. The full mesh's
// outline of n sides lies inside its circle and strays from it by r (1 - cos(pi / n)); a coarser cut straddles
// the circle (see MeshBuilder::reachOf) and strays by r tan²(pi / 2n) either way. The coarsest level whose
// outline stays within half a pixel of the true curve is chosen, so a far or small limb costs a few triangles
// instead of hundreds and the picture cannot tell: an edge's pixels change only where the curve passes within
// half a pixel of their centres (a crowd of 100 figures: 0.24 % of its pixels against a third of a pixel, and
// a fifth fewer triangles).

namespace engine {

// How far, in pixels, a coarser cut's outline may stray from the curve.
inline constexpr float MostPixelsAstray = 0.5f;

// The level of detail (0 full, up to MeshBuilder::DetailLevels - 1) for a curve of this radius in pixels.
int roundDetailFor(float radiusPixels);

}  // namespace engine
