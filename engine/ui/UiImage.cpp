/*
 * Builds an image's triangles, whole or partly filled, looking its sprite up by name on each
 * build; without a name or a sprite cache the mesh has no picture. The fill origin is checked
 * once, in awake, which logs a bad one and leaves the field unchanged.
 */
#include "engine/ui/UiImage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteCache.h"

namespace engine {

void UiImage::buildMesh(const MeshContext& context, GraphicMesh& out) const {
    out.image = sprite.empty() || !context.sprites ? nullptr : context.sprites->find(sprite, object());
    if (imageType == ImageType::Filled)
        appendFilledRectangle(out.vertices, context.rectMin, context.rectMax, drawColor(),
                              {fillMethod, fillOrigin, fillAmount, fillClockwise});
    else
        appendRectangle(out.vertices, context.rectMin, context.rectMax, drawColor());
}

void UiImage::awake() {
    // Radial360 has origins 0 to 3, the other methods 0 and 1, so origin 2 is reported for
    // Horizontal but not for Radial360.
    const int origins = fillMethod == FillMethod::Radial360 ? 4 : 2;
    if (imageType == ImageType::Filled && (fillOrigin < 0 || fillOrigin >= origins))
        log::error("Image on " + object().path() + ": fillOrigin " + std::to_string(fillOrigin) +
                   " does not exist for this fill method (0 to " + std::to_string(origins - 1) +
                   "); the nearest one is used");
}

}  // namespace engine
