#pragma once
// What a collision enter callback learns about the contact, seen from the object receiving it. The pointers
// are valid during the callback; keep a Handle to hold on to one.

#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// One point of a contact.
struct ContactPoint {
    glm::vec3 point{0.0f};   // world, midway between the two surfaces
    glm::vec3 normal{0.0f};  // world, unit, from the other collider towards this one
    float separation = 0.0f; // distance between the surfaces; negative while they overlap
};

struct Collision {
    SceneObject* object = nullptr;         // the other collider's object
    Collider* collider = nullptr;          // the other collider
    Rigidbody* rigidbody = nullptr;        // the other collider's body; nullptr for a static collider
    Collider* thisCollider = nullptr;      // the receiving side's collider that was touched
    glm::vec3 relativeVelocity{0.0f};      // this side's velocity minus the other's as they met
    std::vector<ContactPoint> contacts;    // at least one

    // The normal of the first contact point (from the other collider towards this one).
    glm::vec3 normal() const { return contacts.empty() ? glm::vec3(0.0f) : contacts.front().normal; }
};

}  // namespace engine
