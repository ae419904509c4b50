#include "engine/render/VirtualCamera.h"

#include "engine/render/SceneWalk.h"

namespace engine {
namespace {
std::uint64_t enableCount = 0;  // one count for all worlds: it only has to order, never to count
}  // namespace

void VirtualCamera::onEnable() { enabledOrder_ = ++enableCount; }

VirtualCamera* findLiveVirtualCamera(const World& world) {
    VirtualCamera* live = nullptr;
    forEachActiveObject(world, [&](SceneObject& object) {
        object.forEachComponent<VirtualCamera>([&](VirtualCamera& candidate) {
            if (!candidate.isActiveAndEnabled()) return;
            if (!live || candidate.priority > live->priority ||
                (candidate.priority == live->priority && candidate.enabledOrder() > live->enabledOrder()))
                live = &candidate;
        });
    });
    return live;
}

}  // namespace engine
