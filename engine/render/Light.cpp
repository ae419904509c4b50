/*
 * Lists the light in its world's RenderRegistry while enabled; disabling does nothing when no
 * registry is found.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::onEnable() { RenderRegistry::of(world()).lights.add(*this, listSlot_); }

void Light::onDisable() {
    if (RenderRegistry* registry = RenderRegistry::find(world())) registry->lights.remove(listSlot_);
}

}  // namespace engine
