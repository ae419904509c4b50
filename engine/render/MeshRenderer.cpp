/*
 * Enters the component in its world's render registry while enabled and takes it out when
 * disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::onEnable() { RenderRegistry::of(world()).meshes.add(*this, listSlot_); }

void MeshRenderer::onDisable() {
    if (RenderRegistry* registry = RenderRegistry::find(world())) registry->meshes.remove(listSlot_);
}

}  // namespace engine
