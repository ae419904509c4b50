/*
 * Measures a collider's volume in world space from its object's transform, and enters the collider
 * into the physics world or takes it out as it is enabled and disabled. bounds() builds on
 * worldPlacement(), which gets the sizes from the derived class's shapeAt.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

ColliderPlacement Collider::worldPlacement() const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    return {glm::vec3(toWorld * glm::vec4(center, 1.0f)), transform().rotation(), shapeAt(worldScaleOf(toWorld))};
}

Bounds Collider::bounds() const {
    const ColliderPlacement placement = worldPlacement();
    const ColliderShape& shape = placement.shape;
    const glm::mat3 axes = glm::mat3_cast(placement.rotation);
    glm::vec3 extents{0.0f};
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        // Each half extent spreads over the world axes by the absolute parts of its box axis: a
        // unit cube turned 45 degrees about y reaches 2 * 0.5 * 0.707 = 0.707 along x and z.
        for (int i = 0; i < 3; ++i) extents += glm::abs(axes[i]) * shape.halfExtents[i];
        break;
    case ColliderShape::Kind::Sphere:
        extents = glm::vec3(shape.radius);
        break;
    case ColliderShape::Kind::Capsule: {
        const float halfSegment = std::max(0.0f, shape.height * 0.5f - shape.radius);
        extents = glm::abs(axes[shape.axis]) * halfSegment + glm::vec3(shape.radius);
        break;
    }
    }
    return {placement.center, extents};
}

Rigidbody* Collider::attachedRigidbody() const {
    return binding_ ? PhysicsWorld::attachedRigidbody(*binding_) : nullptr;
}

void Collider::onEnable() {
    // Bad values are only reported; the collider still joins, with whatever shapeAt makes of them.
    if (const std::string problem = fieldProblem(); !problem.empty())
        log::error(std::string(type().name()) + " on " + object().path() + ": " + problem);
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->add(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* physics = PhysicsWorld::of(world())) physics->remove(*this);
}

}  // namespace engine
