#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with world accessors.
//
// The local pose is plain fields that anyone may write, so nothing tells the transform that it moved. The world
// pose is kept from the last time it was worked out, with the local pose and the parent's world pose it came
// from; each world accessor compares those, up through the parents, and works the pose out again only below
// the first that changed. Comparing is a few instructions a parent, where working out a matrix is a hundred, and
// the result is the very same numbers.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // World-space accessors, through every parent.
    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    // Rotation as Euler angles in degrees (x, y, z), as the content files write it.
    glm::vec3 eulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 forward() const;  // +z of the object in world space
    glm::vec3 right() const;    // +x
    glm::vec3 up() const;       // +y

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    SceneObject& object() const { return *owner_; }

private:
    friend class SceneObject;

    // The world pose as last worked out, and what it was worked out from.
    struct WorldPose {
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        const Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        std::uint64_t version = 0;  // unique to each working out; 0 before the first
        glm::mat4 toWorld{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::mat4 fromWorld{1.0f};  // the inverse of toWorld, once asked for
        bool fromWorldKnown = false;
    };
    const WorldPose& world() const;

    SceneObject* owner_;
    mutable WorldPose world_;
};

}  // namespace engine
