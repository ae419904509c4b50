#pragma once
// Follows which pairs of user-interface 2D colliders overlap from one frame to the next and reports each new
// overlap once (see Collider2D). Pairs on the same object are not tested.

#include "engine/core/Handle.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Collider2D;
class UiScene;
class World;

class TriggerOverlaps2D {
public:
    // Tests the colliders of the scene's elements and sends trigger enter for the pairs that newly overlap.
    void update(World& world, const UiScene& scene);
    // How many pairs overlap now.
    std::size_t overlapCount() const { return overlapping_.size(); }

private:
    using Pair = std::pair<Handle<Collider2D>, Handle<Collider2D>>;
    struct PlacedCollider {
        Collider2D* collider = nullptr;
        std::vector<glm::vec2> shape;  // window pixels
    };

    std::vector<Pair> overlapping_;
    // Working storage of update, kept so that testing every frame allocates nothing once it has had room: the
    // first placedCount_ colliders are this frame's.
    std::vector<PlacedCollider> placed_;
    std::size_t placedCount_ = 0;
    std::vector<Pair> now_;
    std::vector<std::pair<Collider2D*, Collider2D*>> entered_;
};

}  // namespace engine
