#pragma once
// The results of the physics world's queries.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// Whether a query reports trigger colliders. They are reported unless the query says otherwise.
enum class QueryTriggers { Include, Ignore };

// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};      // world point on the collider's surface
    glm::vec3 normal{0.0f};     // world surface normal there, facing the ray's origin side
    float distance = 0.0f;      // from the ray's origin to the point
    Collider* collider = nullptr;
    SceneObject* object = nullptr;    // the collider's object
    Rigidbody* rigidbody = nullptr;   // the collider's body; nullptr for a static collider
};

}  // namespace engine
