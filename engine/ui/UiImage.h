#pragma once
// The user interface's picture element (content type "Image"): a plain colour, or a sprite from
// content/textures/ tinted by the colour; drawn whole (Simple) or partly (Filled: horizontal, vertical or
// radial, e.g. a cool-down that fills up). The C++ name differs from the content name because engine::Image
// is the pixel buffer the renderer uploads.

#include "engine/core/TypeBuilder.h"
#include "engine/ui/FillMesh.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class ImageType { Simple, Filled };

template <>
struct EnumNames<ImageType> {
    static constexpr std::string_view typeName = "ImageType";
    static constexpr EnumEntry<ImageType> entries[] = {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}};
};

template <>
struct EnumNames<FillMethod> {
    static constexpr std::string_view typeName = "FillMethod";
    static constexpr EnumEntry<FillMethod> entries[] = {{"Horizontal", FillMethod::Horizontal},
                                                        {"Vertical", FillMethod::Vertical},
                                                        {"Radial360", FillMethod::Radial360}};
};

class UiImage : public Graphic {
public:
    static constexpr std::string_view typeName = "Image";
    static void describe(TypeBuilder<UiImage>& type) {
        type.inherit<Graphic>()
            .field("sprite", &UiImage::sprite)
            .field("imageType", &UiImage::imageType)
            .field("fillMethod", &UiImage::fillMethod)
            .field("fillOrigin", &UiImage::fillOrigin)
            .field("fillAmount", &UiImage::fillAmount)
            .field("fillClockwise", &UiImage::fillClockwise);
    }

    std::string sprite;  // a picture's name in content/textures/ ("Coin" or "Coin.png"); empty: plain colour
    ImageType imageType = ImageType::Simple;  // "imageType" in content: "type" names the component there
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // see FillSettings
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    void buildMesh(const MeshContext& context, GraphicMesh& out) const override;

protected:
    // Reports a fill origin the fill method does not have.
    void awake() override;
};

}  // namespace engine
