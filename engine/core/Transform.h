#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with world accessors.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
    SceneObject* owner_;
};

}  // namespace engine
