#include "engine/core/TaggedObjects.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

void TaggedObjects::add(SceneObject& object) {
    auto found = byTag_.find(object.tag());
    if (found == byTag_.end()) found = byTag_.emplace(object.tag(), std::vector<SceneObject*>{}).first;
    std::vector<SceneObject*>& list = found->second;
    // Nearly always the newest object; an older one retagged goes back to its place in creation order.
    const auto place = std::upper_bound(list.begin(), list.end(), object.creationOrder(),
                                        [](std::uint64_t order, const SceneObject* o) { return order < o->creationOrder(); });
    list.insert(place, &object);
}

void TaggedObjects::remove(SceneObject& object, std::string_view tag) {
    const auto found = byTag_.find(tag);
    if (found == byTag_.end()) return;
    // The list is in creation order, so the object is found by halving; then only the later ones move up.
    std::vector<SceneObject*>& list = found->second;
    const auto place = std::lower_bound(list.begin(), list.end(), object.creationOrder(),
                                        [](const SceneObject* o, std::uint64_t order) { return o->creationOrder() < order; });
    if (place != list.end() && *place == &object) list.erase(place);
    // The empty list stays: a tag used once is usually used again, and keeping it saves the allocations.
}

const std::vector<SceneObject*>* TaggedObjects::find(std::string_view tag) const {
    const auto found = byTag_.find(tag);
    return found == byTag_.end() || found->second.empty() ? nullptr : &found->second;
}

}  // namespace engine
