#pragma once
// The world's live objects sorted by tag, each tag's objects in creation order, so that a tag lookup costs what
// it finds rather than the size of the world. The world files an object when it goes live, refiles it when its
// tag changes and takes it out when it is destroyed; inactive objects stay filed (lookups skip them).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class TaggedObjects {
public:
    // Files a live object under its tag, after every object made before it.
    void add(SceneObject& object);
    // Takes an object out of the list of `tag` (its tag when it was filed).
    void remove(SceneObject& object, std::string_view tag);
    // The objects filed under `tag`, in creation order; nullptr when there are none.
    const std::vector<SceneObject*>* find(std::string_view tag) const;
    void clear() { byTag_.clear(); }

private:
    std::map<std::string, std::vector<SceneObject*>, std::less<>> byTag_;
};

}  // namespace engine
