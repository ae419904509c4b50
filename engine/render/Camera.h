#pragma once
// A camera: what the frame is seen through. The main camera is the enabled camera on an active object tagged
// "MainCamera", else the first enabled one in scene order; the renderer draws through it and a CameraBrain on
// it lets virtual cameras drive it.
//
// Axes follow the common engines: a camera looks along its object's forward axis (+z), with its +x to the
// right of the screen and +y up. With the camera turned half round about y it looks along world -z and world
// -x is on the right of the screen.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RegisteredList.h"

#include <glm/glm.hpp>

namespace engine {

class Camera : public Component {
public:
    static constexpr std::string_view typeName = "Camera";
    static void describe(TypeBuilder<Camera>& type) {
        type.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClip", &Camera::nearClip)
            .field("farClip", &Camera::farClip)
            .field("clearColor", &Camera::clearColor)
            .field("fogDensity", &Camera::fogDensity);
    }

    // A clear daytime sky, also drawn when the world has no camera.
    static constexpr glm::vec4 DefaultClearColor{0.55f, 0.74f, 0.92f, 1.0f};

    float fieldOfView = 60.0f;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColor = DefaultClearColor;  // the sky, and the colour fog fades to
    float fogDensity = 0.0f;                   // per metre; 0 is no fog

    // World to view space, in OpenGL's convention (the view looks along -z).
    glm::mat4 viewMatrix() const;
    // View to clip space for a viewport of this width-to-height ratio; the clip planes are kept sane (a near
    // plane above 0, a far plane beyond it) whatever the fields hold.
    glm::mat4 projectionMatrix(float aspect) const;

protected:
    // Joins the render registry's list of cameras while enabled, so the main camera is found without a walk.
    void onEnable() override;
    void onDisable() override;

private:
    std::size_t listSlot_ = RegisteredList<Camera>::NotListed;
};

// The camera the frame is drawn through, or nullptr when no camera is enabled.
Camera* findMainCamera(const World& world);

}  // namespace engine
