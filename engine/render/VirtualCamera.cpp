/*
 * Lists enabled virtual cameras in their world's render registry and finds the live one by
 * scanning that list afresh on each call.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {
std::uint64_t enableCount = 0;  // one count for all worlds: it only has to order, never to count
}  // namespace

void VirtualCamera::onEnable() {
    enabledOrder_ = ++enableCount;
    RenderRegistry::of(world()).virtualCameras.add(*this, listSlot_);
}

void VirtualCamera::onDisable() {
    // The registry may be absent here, and then there is no list to leave.
    if (RenderRegistry* registry = RenderRegistry::find(world())) registry->virtualCameras.remove(listSlot_);
}

VirtualCamera* findLiveVirtualCamera(const World& world) {
    RenderRegistry* registry = RenderRegistry::find(world);
    if (!registry) return nullptr;
    VirtualCamera* live = nullptr;
    registry->virtualCameras.forEach([&](VirtualCamera& candidate) {
        if (!RenderRegistry::counts(candidate)) return;
        // With priority/order pairs 10/3, 10/5 and 5/9 the second wins, whatever order the list is
        // visited in.
        if (!live || candidate.priority > live->priority ||
            (candidate.priority == live->priority && candidate.enabledOrder() > live->enabledOrder()))
            live = &candidate;
    });
    return live;
}

}  // namespace engine
