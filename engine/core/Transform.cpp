/*
 * Places a transform in the world by composing local poses through the parents. world() brings the
 * parent's pose up to date first, then reuses or rebuilds the pose cached here, and version
 * numbers tell a child that its parent's pose was rebuilt. The world setters run the composition
 * backwards and store a local value, which the next world accessor picks up by comparison.
 */
#include "engine/core/Transform.h"

#include "engine/core/SameBits.h"
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <atomic>

namespace engine {
namespace {
const Transform* parentOf(const Transform& t) {
    SceneObject* parent = t.object().parent();
    return parent ? &parent->transform() : nullptr;
}

// Versions unique across every transform, so that a child moved under another parent, even one made where a
// destroyed one was, never takes that parent's pose for the one it knew. Objects are read on another thread
// while the game runs, hence atomic.
std::uint64_t nextVersion() {
    static std::atomic<std::uint64_t> last{0};
    // Adding 1 keeps 0 out of the sequence, because 0 stands for a pose never worked out and for
    // having no parent.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
}  // namespace

const Transform::WorldPose& Transform::world() const {
    const Transform* parent = parentOf(*this);
    const WorldPose* above = parent ? &parent->world() : nullptr;
    const std::uint64_t aboveVersion = above ? above->version : 0;
    WorldPose& w = world_;
    // A parent remembered at version 5 that has since moved comes back with a higher one, so the
    // child rebuilds even though its own local fields are unchanged.
    if (w.version != 0 && w.parent == parent && w.parentVersion == aboveVersion &&
        sameBits(w.localPosition, localPosition) && sameBits(w.localRotation, localRotation) &&
        sameBits(w.localScale, localScale))
        return w;
    w.toWorld = above ? above->toWorld * localMatrix() : localMatrix();
    // Composed apart from the matrix, so that no scale gets into the rotation.
    w.rotation = above ? above->rotation * localRotation : localRotation;
    w.fromWorldKnown = false;
    w.localPosition = localPosition;
    w.localRotation = localRotation;
    w.localScale = localScale;
    w.parent = parent;
    w.parentVersion = aboveVersion;
    w.version = nextVersion();
    return w;
}

glm::mat4 Transform::localMatrix() const {
    // Points are scaled, then rotated, then moved: with scale 2, no rotation and position (5, 0,
    // 0), the point (1, 0, 0) lands on (7, 0, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const { return world().toWorld; }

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
    return parent ? parent->world().rotation * localRotation : localRotation;
}

void Transform::setRotation(glm::quat world) {
    const Transform* parent = parentOf(*this);
    // World rotation is parent * local, so the parent's inverse has to stand on the left.
    localRotation = parent ? glm::inverse(parent->world().rotation) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::setLocalEulerAngles(glm::vec3 degrees) { localRotation = glm::quat(glm::radians(degrees)); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(world().toWorld * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 point) const {
    // Called for its refresh: a rebuild clears fromWorldKnown, so the inverse below is worked out
    // at most once for each pose.
    world();
    WorldPose& w = world_;
    if (!w.fromWorldKnown) {
        w.fromWorld = glm::inverse(w.toWorld);
        w.fromWorldKnown = true;
    }
    return glm::vec3(w.fromWorld * glm::vec4(point, 1.0f));
}

}  // namespace engine
