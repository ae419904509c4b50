#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
const Transform* parentOf(const Transform& t) {
    SceneObject* parent = t.object().parent();
    return parent ? &parent->transform() : nullptr;
}
}  // namespace

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* parent = parentOf(*this);
    return parent ? parent->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    const Transform* parent = parentOf(*this);
    return parent ? parent->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(glm::vec3 world) {
    const Transform* parent = parentOf(*this);
    localPosition = parent ? parent->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* parent = parentOf(*this);
    return parent ? parent->rotation() * localRotation : localRotation;
}

void Transform::setRotation(glm::quat world) {
    const Transform* parent = parentOf(*this);
    localRotation = parent ? glm::inverse(parent->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) { localRotation = glm::quat(glm::radians(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
