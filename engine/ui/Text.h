#pragma once
// A text label of the user interface. It holds the string shown; the canvas renderer draws it.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

#include <glm/glm.hpp>
#include <string>

namespace engine {

class Text : public Component {
public:
    static constexpr std::string_view typeName = "Text";
    static void describe(TypeBuilder<Text>& type) {
        type.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
    }

    std::string text;
    float fontSize = 24.0f;
    glm::vec4 color{1.0f};
};

}  // namespace engine
