#pragma once
// A colour gradient for content: colour keys at times from 0 to 1, blended linearly between neighbours and
// held flat before the first key and after the last. In content:
//
//     "ColorTransition": {"colorKeys": [{"time": 0, "color": [1, 0.2, 0.2, 1]}, {"time": 1, "color": [1, 1, 0, 1]}]}

#include "engine/core/TypeBuilder.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

struct GradientColorKey {
    static constexpr std::string_view typeName = "GradientColorKey";
    static void describe(engine::TypeBuilder<GradientColorKey>& type) {
        type.field("time", &GradientColorKey::time).field("color", &GradientColorKey::color);
    }

    float time = 0.0f;
    glm::vec4 color{1.0f};
};

struct ColorGradient {
    static constexpr std::string_view typeName = "ColorGradient";
    static void describe(engine::TypeBuilder<ColorGradient>& type) {
        type.field("colorKeys", &ColorGradient::colorKeys);
    }

    std::vector<GradientColorKey> colorKeys;  // in any order

    // The colour at t; white when there are no keys.
    glm::vec4 evaluate(float t) const;
};

}  // namespace game
