#pragma once
// A camera position the main camera can be handed to: its object's pose and its own field of view. Among the
// enabled virtual cameras the one with the highest priority is live; on a tie, the one enabled last. A
// CameraBrain on the main camera makes the live one drive it.

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RegisteredList.h"

#include <cstdint>

namespace engine {

class VirtualCamera : public Component {
public:
    static constexpr std::string_view typeName = "VirtualCamera";
    static void describe(TypeBuilder<VirtualCamera>& type) {
        type.field("priority", &VirtualCamera::priority).field("fieldOfView", &VirtualCamera::fieldOfView);
    }

    int priority = 10;
    float fieldOfView = 60.0f;  // vertical, in degrees

    // Rises each time a virtual camera is enabled, to settle ties in favour of the newest.
    std::uint64_t enabledOrder() const { return enabledOrder_; }

protected:
    // Joins the render registry's list of virtual cameras while enabled.
    void onEnable() override;
    void onDisable() override;

private:
    std::uint64_t enabledOrder_ = 0;
    std::size_t listSlot_ = RegisteredList<VirtualCamera>::NotListed;
};

// The live virtual camera of the world, or nullptr when none is enabled.
VirtualCamera* findLiveVirtualCamera(const World& world);

}  // namespace engine
