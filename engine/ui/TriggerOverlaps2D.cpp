#include "engine/ui/TriggerOverlaps2D.h"

#include "engine/core/World.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/UiScene.h"

#include <algorithm>

namespace engine {

namespace {

struct PlacedCollider {
    Collider2D* collider;
    std::vector<glm::vec2> shape;
};

bool samePair(const std::pair<Handle<Collider2D>, Handle<Collider2D>>& pair, const Collider2D* a, const Collider2D* b) {
    return (pair.first.get() == a && pair.second.get() == b) || (pair.first.get() == b && pair.second.get() == a);
}

}  // namespace

void TriggerOverlaps2D::update(World& world, const UiScene& scene) {
    std::vector<PlacedCollider> placed;
    for (const UiElement& element : scene.elements())
        for (Collider2D* collider : element.object->getComponents<Collider2D>())
            if (collider->isActiveAndEnabled()) placed.push_back({collider, collider->windowShape(element.geometry)});

    std::vector<Pair> now;
    std::vector<std::pair<Collider2D*, Collider2D*>> entered;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            Collider2D* a = placed[i].collider;
            Collider2D* b = placed[j].collider;
            if (&a->object() == &b->object() || (!a->isTrigger && !b->isTrigger)) continue;
            if (!convexPolygonsOverlap(placed[i].shape, placed[j].shape)) continue;
            now.emplace_back(a, b);
            const bool known = std::any_of(overlapping_.begin(), overlapping_.end(),
                                           [&](const Pair& p) { return samePair(p, a, b); });
            if (!known) entered.emplace_back(a, b);
        }
    }
    overlapping_ = std::move(now);

    // Handles, since a trigger hook may destroy or deactivate the other collider's object.
    for (const auto& [a, b] : entered) {
        const Handle<Collider2D> first(a), second(b);
        if (first && second) world.sendTriggerEnter2D(first->object(), *second);
        if (first && second) world.sendTriggerEnter2D(second->object(), *first);
    }
}

}  // namespace engine
