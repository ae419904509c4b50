#pragma once
// A soft dark disc on the ground (the plane y = 0) under its object: the cheap shadow that shows where a
// fighter stands. It fades out as the object rises, so a jump reads at a glance.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RegisteredList.h"

namespace engine {

class BlobShadow : public Component {
public:
    static constexpr std::string_view typeName = "BlobShadow";
    static void describe(TypeBuilder<BlobShadow>& type) {
        type.field("size", &BlobShadow::size)
            .field("opacity", &BlobShadow::opacity)
            .field("fadeHeight", &BlobShadow::fadeHeight);
    }

    float size = 1.0f;        // diameter in metres
    float opacity = 0.5f;     // darkness at the centre, 0..1
    float fadeHeight = 4.0f;  // height above the ground at which the shadow is gone

    // The opacity drawn for an object this high above the ground: full on it, none from `fadeHeight` up.
    float opacityAtHeight(float height) const;

protected:
    // Joins the render registry's list of shadows while enabled.
    void onEnable() override;
    void onDisable() override;

private:
    std::size_t listSlot_ = RegisteredList<BlobShadow>::NotListed;
};

}  // namespace engine
