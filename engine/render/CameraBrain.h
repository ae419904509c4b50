#pragma once
// Sits on the main camera and hands it to the live virtual camera: the camera takes that camera's position,
// rotation and field of view. When another virtual camera becomes live the camera blends from where it is to
// the new one over `blendTime` real seconds (eased in and out), so pausing the game does not freeze a cut.
// The first live camera, and any live camera after a frame with none, is cut to at once. Without a live
// virtual camera the main camera is left to its own components.
//
// The render system (the null one too) steps the brain once a frame, after every late update, so a virtual
// camera moved in a late update is followed in the same frame.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/VirtualCamera.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Camera;

class CameraBrain : public Component {
public:
    static constexpr std::string_view typeName = "CameraBrain";
    static void describe(TypeBuilder<CameraBrain>& type) { type.field("blendTime", &CameraBrain::blendTime); }

    float blendTime = 0.5f;  // real seconds; 0 cuts

    // Moves the camera this brain sits on towards the live virtual camera, by `realSeconds` of blend.
    void step(const World& world, float realSeconds);

    // The virtual camera driving the camera now, if any.
    VirtualCamera* liveCamera() const { return live_.get(); }
    // How far the current blend has gone, 0..1 (eased); 1 when not blending.
    float blendProgress() const;
    bool isBlending() const { return blendProgress() < 1.0f; }

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    Pose currentPose(const Camera* camera) const;
    void apply(const Pose& pose, Camera* camera);

    Handle<VirtualCamera> live_;
    Pose from_;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;  // the running blend's length; 0 when not blending
};

}  // namespace engine
