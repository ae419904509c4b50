#pragma once
// Follows which pairs of user-interface 2D colliders overlap from one frame to the next and reports each new
// overlap once (see Collider2D). Pairs on the same object are not tested.

#include "engine/core/Handle.h"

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
    std::vector<Pair> overlapping_;
};

}  // namespace engine
