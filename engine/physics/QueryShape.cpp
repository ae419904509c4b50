/*
 * Builds one Bullet shape inside a variant member and hands it out as the common base type. The
 * constructor picks the alternative from the shape's kind, and shape() finds it again by type.
 */
#include "engine/physics/QueryShape.h"

#include "engine/physics/ColliderBinding.h"

namespace engine {

QueryShape::QueryShape(const ColliderShape& shape) {
    const BulletSizes sizes = bulletSizes(shape);
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        shape_.emplace<btBoxShape>(sizes.boxHalfExtents).setMargin(sizes.boxMargin);
        return;
    case ColliderShape::Kind::Sphere: shape_.emplace<btSphereShape>(sizes.radius); return;
    case ColliderShape::Kind::Capsule: shape_.emplace<btCapsuleShape>(sizes.radius, sizes.cylinder); return;
    }
    // Reached when no case matched; an empty variant would make std::get in shape() throw.
    shape_.emplace<btSphereShape>(sizes.radius);
}

const btCollisionShape& QueryShape::shape() const {
    if (const auto* box = std::get_if<btBoxShape>(&shape_)) return *box;
    if (const auto* capsule = std::get_if<btCapsuleShape>(&shape_)) return *capsule;
    return std::get<btSphereShape>(shape_);
}

}  // namespace engine
