#pragma once
// How finely a round mesh (sphere, capsule, cylinder) is cut for the size it has on screen. An outline of n
// sides strays from its circle by r (1 - cos(pi / n)); the coarsest level of MeshBuilder whose outline stays
// within a third of a pixel of the true curve is chosen, so a far or small limb costs a few triangles instead
// of hundreds and the picture cannot tell.

namespace engine {

// The level of detail (0 full, up to MeshBuilder::DetailLevels - 1) for a curve of this radius in pixels.
int roundDetailFor(float radiusPixels);

}  // namespace engine
