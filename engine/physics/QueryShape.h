#pragma once
// The volume of one overlap query, built in place with the sizes a collider of that volume would get. Queries
// run every frame (ground and wall probes), so their shape never goes to the heap. Internal to the module.

#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

#include <variant>

namespace engine {

class QueryShape {
public:
    // A capsule query is always along its local y axis; the query's pose turns it.
    explicit QueryShape(const ColliderShape& shape);
    QueryShape(const QueryShape&) = delete;
    QueryShape& operator=(const QueryShape&) = delete;

    const btCollisionShape& shape() const;

private:
    std::variant<std::monostate, btBoxShape, btSphereShape, btCapsuleShape> shape_;  // never monostate once built
};

}  // namespace engine
