#pragma once
// The primitive shapes meshes are built from, with the few numbers that size each one. Two renderers with the
// same shape and sizes share one mesh.

#include "engine/core/EnumNames.h"

#include <glm/glm.hpp>

#include <compare>

namespace engine {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::string_view typeName = "MeshShape";
    static constexpr EnumEntry<MeshShape> entries[] = {{"Box", MeshShape::Box},
                                                       {"Sphere", MeshShape::Sphere},
                                                       {"Capsule", MeshShape::Capsule},
                                                       {"Cylinder", MeshShape::Cylinder},
                                                       {"Plane", MeshShape::Plane}};
};

// Boxes and planes are made of flat faces, whose every corner has the face's normal: one level of detail, and
// lighting per vertex gives the picture lighting per pixel would.
constexpr bool hasFlatFaces(MeshShape shape) { return shape == MeshShape::Box || shape == MeshShape::Plane; }

// A shape and its sizes, centred on the origin. Box: `size` is its extent on x, y, z. Plane: a floor facing
// up, `size.x` by `size.z`. Sphere: `radius`. Capsule and cylinder: upright along y, `radius` and total
// `height` (a capsule is never shorter than its two caps, 2 × radius).
struct MeshParams {
    MeshShape shape = MeshShape::Box;
    glm::vec3 size{1.0f};
    float radius = 0.5f;
    float height = 2.0f;

    // The same shape with the numbers it does not use set to fixed values, so that it can serve as a cache key.
    MeshParams normalized() const;
    friend std::partial_ordering operator<=>(const MeshParams& a, const MeshParams& b) {
        if (auto c = a.shape <=> b.shape; c != 0) return c;
        for (int i = 0; i < 3; ++i)
            if (auto c = a.size[i] <=> b.size[i]; c != 0) return c;
        if (auto c = a.radius <=> b.radius; c != 0) return c;
        return a.height <=> b.height;
    }
    friend bool operator==(const MeshParams& a, const MeshParams& b) { return (a <=> b) == 0; }
};

}  // namespace engine
