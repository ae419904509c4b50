#pragma once
// Builds the triangle mesh of a primitive shape. Round shapes are made of `RoundSegments` slices around their
// axis; a sphere has `SphereRings` bands from pole to pole, a capsule `CapRings` bands in each cap. The levels
// of detail above 0 cut them coarser (`Cuts`), for round meshes too small on screen to show the difference; a
// capsule's caps keep the angle of the slices at every level.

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
    static constexpr Cut Cuts[] = {{RoundSegments, SphereRings, CapRings}, {12, 9, 3}, {8, 6, 2}, {4, 3, 1}};
    static constexpr int DetailLevels = static_cast<int>(std::size(Cuts));

    // `detail` is clamped to 0..DetailLevels - 1; flat shapes are the same at every level.
    static MeshData build(const MeshParams& params, int detail = 0);
};

}  // namespace engine
