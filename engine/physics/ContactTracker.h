#pragma once
// Which pairs of colliders touch, step after step (internal to the physics module). After each Bullet step
// it reads the contact manifolds and reports the pairs that began to touch in that step; a pair counts as
// touching from the moment its surfaces meet until Bullet drops the contact, which it does once they are
// apart by its contact-breaking distance, so a resting contact does not flicker in and out.

#include "engine/physics/Collision.h"
#include "engine/physics/LayerCollisionMatrix.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace engine {

struct ColliderBinding;

class ContactTracker {
public:
    // The contact points reported for one pair, at most.
    static constexpr std::size_t MaximumPoints = 4;

    // A pair that began to touch: `first` joined the physics world before `second`. The points' normals run
    // from `second` towards `first`. The points are held in place, so the list of pairs allocates nothing once
    // it has grown to the size a scene needs.
    struct Begin {
        ColliderBinding* first = nullptr;
        ColliderBinding* second = nullptr;
        bool trigger = false;
        std::array<ContactPoint, MaximumPoints> points{};
        std::size_t pointCount = 0;
    };

    // Reads the manifolds after a step; the pairs that began to touch in it, ordered by the colliders' order.
    const std::vector<Begin>& scan(btCollisionDispatcher& dispatcher, const LayerCollisionMatrix& layers);

private:
    // The two colliders' ids, lower first, and whether one is a trigger: a solid contact that turns into a
    // trigger overlap is a new one.
    struct PairKey {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        bool trigger = false;
        friend auto operator<=>(const PairKey&, const PairKey&) = default;
    };
    struct Sample {
        PairKey key;
        ColliderBinding* first;
        ColliderBinding* second;
        ContactPoint point;  // normal from second towards first
        std::size_t order;   // found in this scan; keeps equal keys in Bullet's order without a stable sort
    };

    std::vector<PairKey> touching_;  // sorted
    std::vector<PairKey> nowTouching_;
    std::vector<Sample> samples_;
    std::vector<Begin> began_;
};

}  // namespace engine
