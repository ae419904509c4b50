/*
 * Makes the Bullet shape for a ColliderShape and replaces it only when the sizes really change.
 * buildShape compares the request exactly, then with sameSize's tolerance, and only then calls
 * makeBulletShape, which takes its sizes from bulletSizes. volumeOf works from the sizes as given
 * instead, so a flat box has volume 0 although Bullet gets a thin one.
 */
#include "engine/physics/ColliderBinding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float MinimumSize = 1e-3f;  // Bullet's convex algorithms fail on zero-sized volumes
constexpr float BoxMargin = 0.04f;    // Bullet's default rounding of box edges
}  // namespace

bool sameSize(const ColliderShape& a, const ColliderShape& b) {
    constexpr float Tolerance = 1e-5f;  // relative
    const auto close = [](float x, float y) {
        // The floor of 1 makes the tolerance absolute for small sizes: 0.00001 for values up to 1,
        // but 0.001 at size 100.
        return std::abs(x - y) <= Tolerance * std::max({1.0f, std::abs(x), std::abs(y)});
    };
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case ColliderShape::Kind::Box:
        return close(a.halfExtents.x, b.halfExtents.x) && close(a.halfExtents.y, b.halfExtents.y) &&
               close(a.halfExtents.z, b.halfExtents.z);
    case ColliderShape::Kind::Sphere: return close(a.radius, b.radius);
    case ColliderShape::Kind::Capsule:
        return a.axis == b.axis && close(a.radius, b.radius) && close(a.height, b.height);
    }
    return false;
}

bool ColliderBinding::buildShape(const ColliderShape& wanted) {
    if (shape && wanted == askedShape) return false;
    askedShape = wanted;
    // The comparison is with the sizes last built, not last asked for, so a slow drift adds up and
    // causes a rebuild once it passes the tolerance.
    if (shape && sameSize(wanted, builtShape)) return false;
    // Assigning frees the old shape, so after a true result the caller has to hand the new one to
    // the Bullet object that used it.
    shape = makeBulletShape(wanted);
    shape->setUserPointer(this);
    builtShape = wanted;
    return true;
}

BulletSizes bulletSizes(const ColliderShape& shape) {
    BulletSizes sizes;
    const glm::vec3 half = glm::max(shape.halfExtents, glm::vec3(MinimumSize));
    sizes.boxHalfExtents = btVector3(half.x, half.y, half.z);
    // The margin lies inside the box; a thin box gets a thinner one so that it keeps its faces.
    sizes.boxMargin = std::min(BoxMargin, 0.2f * std::min({half.x, half.y, half.z}));
    sizes.radius = std::max(shape.radius, MinimumSize);
    // Bullet wants the distance between the cap centres: height 2 and radius 0.5 leave 1. A height
    // below two radii gives 0, which is a sphere.
    sizes.cylinder = std::max(0.0f, shape.height - 2.0f * sizes.radius);
    return sizes;
}

std::unique_ptr<btCollisionShape> makeBulletShape(const ColliderShape& shape) {
    const BulletSizes sizes = bulletSizes(shape);
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(sizes.boxHalfExtents);
        box->setMargin(sizes.boxMargin);
        return box;
    }
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(sizes.radius);
    case ColliderShape::Kind::Capsule:
        if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(sizes.radius, sizes.cylinder);
        if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(sizes.radius, sizes.cylinder);
        return std::make_unique<btCapsuleShape>(sizes.radius, sizes.cylinder);
    }
    return std::make_unique<btSphereShape>(MinimumSize);
}

float volumeOf(const ColliderShape& shape) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (shape.kind) {
    case ColliderShape::Kind::Box: return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
    case ColliderShape::Kind::Sphere: return 4.0f / 3.0f * pi * shape.radius * shape.radius * shape.radius;
    case ColliderShape::Kind::Capsule: {
        const float r = shape.radius;
        return pi * r * r * std::max(0.0f, shape.height - 2.0f * r) + 4.0f / 3.0f * pi * r * r * r;
    }
    }
    return 0.0f;
}

}  // namespace engine
