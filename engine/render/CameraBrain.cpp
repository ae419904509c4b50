/*
 * Drives the camera's transform and field of view from the live virtual camera. Each step looks
 * that camera up, starts a blend or a cut when it changed, then writes either its pose or a mix
 * between the stored start pose and it.
 */
#include "engine/render/CameraBrain.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

float CameraBrain::blendProgress() const {
    if (duration_ <= 0.0f) return 1.0f;
    const float t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    // Smoothstep, level at both ends: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the
    // way.
    return t * t * (3.0f - 2.0f * t);
}

CameraBrain::Pose CameraBrain::currentPose(const Camera* camera) const {
    return {transform().position(), transform().rotation(), camera ? camera->fieldOfView : from_.fieldOfView};
}

void CameraBrain::apply(const Pose& pose, Camera* camera) {
    transform().setPosition(pose.position);
    transform().setRotation(pose.rotation);
    if (camera) camera->fieldOfView = pose.fieldOfView;
}

void CameraBrain::step(const World& world, float realSeconds) {
    Camera* camera = getComponent<Camera>();
    VirtualCamera* live = findLiveVirtualCamera(world);
    if (!live) {
        // Forgetting the last camera makes the next live one a cut.
        live_.reset();
        duration_ = 0.0f;
        return;
    }
    if (live != live_.get()) {
        // Blending starts from wherever the camera is now, mid-blend included, so a quick switch back is smooth.
        const bool cut = !live_ || blendTime <= 0.0f;
        from_ = currentPose(camera);
        elapsed_ = 0.0f;
        duration_ = cut ? 0.0f : blendTime;
        live_ = Handle<VirtualCamera>(live);
    } else if (duration_ > 0.0f) {
        // The frame that switches adds no time, so a blend's first frame still shows the start
        // pose.
        elapsed_ += std::max(realSeconds, 0.0f);
    }
    // Read anew each step, so a blend ends on a moving target without a jump.
    const Transform& target = live->transform();
    const Pose to{target.position(), target.rotation(), live->fieldOfView};
    const float f = blendProgress();
    if (f >= 1.0f) {
        duration_ = 0.0f;
        apply(to, camera);
        return;
    }
    apply({glm::mix(from_.position, to.position, f), glm::slerp(from_.rotation, to.rotation, f),
           from_.fieldOfView + (to.fieldOfView - from_.fieldOfView) * f},
          camera);
}

}  // namespace engine
