#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SceneOrder.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

glm::mat4 Camera::viewMatrix() const {
    // The camera's pose without scale, inverted, then mirrored in z: OpenGL's view looks along -z while ours
    // looks along +z with +x on the right, as in the common engines.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float nearPlane = std::max(nearClip, 0.001f);
    const float farPlane = std::max(farClip, nearPlane * 2.0f);
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect > 0.0f ? aspect : 1.0f, nearPlane, farPlane);
}

void Camera::onEnable() { RenderRegistry::of(world()).cameras.add(*this, listSlot_); }

void Camera::onDisable() {
    if (RenderRegistry* registry = RenderRegistry::find(world())) registry->cameras.remove(listSlot_);
}

namespace {

// The first active and enabled camera on the object.
Camera* enabledCameraOn(const SceneObject& object) {
    Camera* found = nullptr;
    object.forEachComponent<Camera>([&](Camera& camera) {
        if (!found && camera.isActiveAndEnabled()) found = &camera;
    });
    return found;
}

}  // namespace

// Called every frame, so it builds no lists, and it costs what the tagged objects and the enabled cameras are,
// not the size of the scene.
Camera* findMainCamera(const World& world) {
    Camera* tagged = nullptr;
    world.forEachWithTag("MainCamera", [&](SceneObject& object) {
        if (!tagged) tagged = enabledCameraOn(object);
    });
    if (tagged) return tagged;
    RenderRegistry* registry = RenderRegistry::find(world);
    if (!registry) return nullptr;
    // The cameras are listed as they were enabled; the fallback is the first in the scene's own order.
    Camera* first = nullptr;
    registry->cameras.forEach([&](Camera& camera) {
        if (RenderRegistry::counts(camera) && (!first || comesBeforeInScene(camera, *first))) first = &camera;
    });
    return first;
}

}  // namespace engine
