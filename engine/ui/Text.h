#pragma once
// A text label of the user interface: a UTF-8 string drawn in DejaVu Sans at `fontSize` canvas units, in
// `color`, aligned inside the element's rectangle. Lines break only at '\n'. The glyphs drawn are laid out
// again only when something they depend on changes, so an unchanged label costs no layout per frame.

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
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

    // The glyphs as they would be drawn in a rectangle at that on-screen scale, laid out afresh.
    TextLayout layout(FontAtlas& font, float pixelsPerUnit, glm::vec2 rectMin, glm::vec2 rectMax) const;
    void buildMesh(const MeshContext& context, GraphicMesh& out) const override;
    // How many times buildMesh has laid the glyphs out: again only after the string, size, alignment,
    // rectangle, on-screen scale, atlas or atlas generation changed; never for a colour or tint.
    std::uint64_t layoutCount() const { return layoutCount_; }

private:
    // The layout buildMesh drew last and everything it was made from.
    struct DrawnLayout {
        std::string text;
        float fontSize = 0.0f;
        float pixelsPerUnit = 0.0f;
        TextAlignment alignment = TextAlignment::UpperLeft;
        glm::vec2 rectMin{0.0f}, rectMax{0.0f};
        const FontAtlas* font = nullptr;  // none yet: nothing drawn
        std::uint64_t fontGeneration = 0;
        TextLayout layout;

        bool isFor(const Text& label, const MeshContext& context) const;
    };

    // The layout to draw in that context (which has a font), laid out again only when it is stale.
    const TextLayout& drawnLayout(const MeshContext& context) const;

    // Mutable: a cache behind buildMesh, which is const like every graphic's; it changes nothing a caller sees.
    mutable DrawnLayout drawn_;
    mutable std::uint64_t layoutCount_ = 0;
};

}  // namespace engine
