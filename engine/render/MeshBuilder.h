#pragma once
// Builds the triangle mesh of a primitive shape. Round shapes are made of `RoundSegments` slices around their
// axis; a sphere has `SphereRings` bands from pole to pole, a capsule `CapRings` bands in each cap. The levels
// of detail above 0 cut them coarser (`Cuts`), for round meshes too small on screen to show the difference. The
// steps between levels are small, so each size on screen gets close to the fewest slices it needs; a capsule's
// cap bands and a sphere's bands are never coarser in angle than the slices, so the slices decide the outline.
//
// The full mesh's corners lie on the true surface, so its outline is wholly inside the curve. A coarser cut
// straddles the curve instead: its corners lie a little outside (`reachOf`), just so far that the middles of
// its edges lie as far inside, which halves how far its outline strays for the same slices. A curve of a given
// size on screen so needs about 1.4 times fewer slices, and a capsule or sphere about half the triangles.

#include "engine/render/MeshData.h"
#include "engine/render/MeshShape.h"

#include <iterator>

namespace engine {

class MeshBuilder {
public:
    static constexpr int RoundSegments = 16;
    static constexpr int SphereRings = 12;
    static constexpr int CapRings = 4;
    struct Cut {
        int segments, sphereRings, capRings;
    };
    // Finest first; the slices' angle never shrinks from one level to the next.
    static constexpr Cut Cuts[] = {{RoundSegments, SphereRings, CapRings},
                                   {14, 11, 4},
                                   {12, 9, 3},
                                   {10, 8, 3},
                                   {9, 7, 3},
                                   {8, 6, 2},
                                   {7, 6, 2},
                                   {6, 5, 2},
                                   {5, 4, 2},
                                   {4, 3, 1}};
    static constexpr int DetailLevels = static_cast<int>(std::size(Cuts));

    // Whether the mesh will carry a texture. A plain round mesh has no doubled seam and one vertex per pole, as
    // nothing needs its texture coordinates to wrap; its triangles and outline are the same.
    enum class Surface { Textured, Plain };

    // How far out a level's corners lie, in radii: 1 for the full mesh; 1 + tan²(π / 2n) for a coarser cut of n
    // slices, whose outline then strays by tan²(π / 2n) radii on either side of the curve.
    static float reachOf(int detail);
    // The farthest any level reaches: a sphere around the full mesh this many times its radius holds every level.
    static float farthestReach() { return reachOf(DetailLevels - 1); }

    // `detail` is clamped to 0..DetailLevels - 1; flat shapes are the same at every level and on both surfaces.
    static MeshData build(const MeshParams& params, int detail = 0, Surface surface = Surface::Textured);
};

}  // namespace engine
