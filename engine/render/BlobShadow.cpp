/*
 * Works out how dark the disc is at a height and keeps the component in its world's shadow list
 * while enabled.
 */
#include "engine/render/BlobShadow.h"

#include "engine/render/RenderRegistry.h"

#include <algorithm>

namespace engine {

float BlobShadow::opacityAtHeight(float height) const {
    const float clamped = std::clamp(opacity, 0.0f, 1.0f);
    // Without a fade range the division below could be by zero, so the shadow cuts off just above
    // the ground.
    if (fadeHeight <= 0.0f) return height <= 0.0f ? clamped : 0.0f;
    return clamped * std::clamp(1.0f - height / fadeHeight, 0.0f, 1.0f);
}

void BlobShadow::onEnable() { RenderRegistry::of(world()).shadows.add(*this, listSlot_); }

void BlobShadow::onDisable() {
    if (RenderRegistry* registry = RenderRegistry::find(world())) registry->shadows.remove(listSlot_);
}

}  // namespace engine
