#pragma once
// The sun: a directional light shining along its object's forward axis, plus the ambient light that fills
// the shadowed sides. The light enabled first (in scene order when a scene loads) of those enabled now lights
// the frame; without one a default sun from above and in front is used.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RegisteredList.h"

#include <glm/glm.hpp>

namespace engine {

class Light : public Component {
public:
    static constexpr std::string_view typeName = "Light";
    static void describe(TypeBuilder<Light>& type) {
        type.field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("ambientColor", &Light::ambientColor);
    }

    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};          // sRGB
    float intensity = 1.0f;
    glm::vec4 ambientColor{0.42f, 0.46f, 0.55f, 1.0f};  // sRGB, the sky's light on every surface

    // The way the light travels, unit length.
    glm::vec3 direction() const { return glm::normalize(transform().forward()); }

protected:
    // Joins the render registry's list of lights while enabled.
    void onEnable() override;
    void onDisable() override;

private:
    std::size_t listSlot_ = RegisteredList<Light>::NotListed;
};

}  // namespace engine
