#include "engine/render/RenderRegistry.h"

#include "engine/core/World.h"

namespace engine {

RenderRegistry::~RenderRegistry() {
    // The world destroys its objects before its systems, so the lists are empty by now; should a component
    // outlive the registry all the same, it must not reach back into it.
    meshes.clear();
    shadows.clear();
    bursts.clear();
    lights.clear();
    cameras.clear();
    virtualCameras.clear();
}

RenderRegistry& RenderRegistry::of(World& world) {
    if (RenderRegistry* registry = world.findSystem<RenderRegistry>()) return *registry;
    return world.addSystem<RenderRegistry>();
}

RenderRegistry* RenderRegistry::find(const World& world) { return world.findSystem<RenderRegistry>(); }

bool RenderRegistry::counts(const Component& component) {
    if (!component.isActiveAndEnabled()) return false;
    for (const SceneObject* o = &component.object(); o; o = o->parent())
        if (o->isDestroyPending()) return false;
    return true;
}

}  // namespace engine
