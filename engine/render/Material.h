#pragma once
// How a surface looks: a colour, and optionally a picture from content/textures/ that the colour multiplies.
// Colours are in sRGB, as picked in a paint program; lighting happens in linear light.

#include "engine/core/TypeBuilder.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

struct Material {
    static constexpr std::string_view typeName = "Material";
    static void describe(TypeBuilder<Material>& type) {
        type.field("color", &Material::color).field("texture", &Material::texture);
    }

    glm::vec4 color{1.0f};  // alpha below 1 draws the surface see-through
    std::string texture;    // a PNG or JPEG file name in content/textures/; empty for plain colour
};

}  // namespace engine
