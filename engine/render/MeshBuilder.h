#pragma once
// Builds the triangle mesh of a primitive shape. Round shapes are made of `RoundSegments` slices around their
// axis; a sphere has `SphereRings` bands from pole to pole, a capsule `CapRings` bands in each cap.

#include "engine/render/MeshData.h"
#include "engine/render/MeshShape.h"

namespace engine {

class MeshBuilder {
public:
    static constexpr int RoundSegments = 16;
    static constexpr int SphereRings = 12;
    static constexpr int CapRings = 4;

    static MeshData build(const MeshParams& params);
};

}  // namespace engine
