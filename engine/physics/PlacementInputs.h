#pragma once
// What a collider's place in the world was worked out from, as last read: its centre and the local pose of its
// object and of every parent up to the root. While they are unchanged the collider is where it was placed, so
// the physics step skips working out the world pose of static scenery that nothing moves.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstddef>

namespace engine {

class Collider;
class SceneObject;

class PlacementInputs {
public:
    // True when the collider's centre and every transform from its object to the root are as recorded.
    bool match(const Collider& collider) const;
    // Records them, with the scale the collider's volume takes from its transforms.
    void record(const Collider& collider);
    // The same for a chain of objects alone, from `first` up to the root.
    bool matchChain(const SceneObject& first) const;
    void recordChain(const SceneObject& first);
    // Makes the next match fail, for a collider placed by other means.
    void forget() { recorded_ = false; }
    // The world scale of the collider's object when recorded.
    glm::vec3 scale() const { return scale_; }

private:
    struct Link {
        const SceneObject* object;
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };

    // Kept in place, so that a collider joining the physics world (a pooled enemy taken again) allocates nothing
    // for it. A collider deeper in its tree than this is never taken for unmoved: its pose is worked out each step.
    static constexpr std::size_t MaxDepth = 6;

    bool recorded_ = false;
    glm::vec3 center_{0.0f};
    glm::vec3 scale_{1.0f};
    std::array<Link, MaxDepth> chain_{};  // from the collider's object up to its root
    std::size_t depth_ = 0;
};

}  // namespace engine
