#pragma once
// A text label of the user interface: a UTF-8 string drawn in DejaVu Sans at `fontSize` canvas units, in
// `color`, aligned inside the element's rectangle. Lines break only at '\n'.

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::string_view typeName = "TextAlignment";
    static constexpr EnumEntry<TextAlignment> entries[] = {
        {"UpperLeft", TextAlignment::UpperLeft},     {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},   {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},     {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight}};
};

class Text : public Graphic {
public:
    static constexpr std::string_view typeName = "Text";
    static void describe(TypeBuilder<Text>& type) {
        type.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .inherit<Graphic>()
            .field("alignment", &Text::alignment);
    }

    std::string text;
    float fontSize = 24.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;

    // The glyphs as they would be drawn in a rectangle at that on-screen scale.
    TextLayout layout(FontAtlas& font, float pixelsPerUnit, glm::vec2 rectMin, glm::vec2 rectMax) const;
    void buildMesh(const MeshContext& context, GraphicMesh& out) const override;
};

}  // namespace engine
