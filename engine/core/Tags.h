#pragma once
// The tags objects may carry. Content naming a tag that is not listed is an error, so a typo cannot make an
// object silently invisible to a tag search.

#include <set>
#include <string>
#include <string_view>

namespace engine {

class Tags {
public:
    Tags() : tags_{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {}
    void add(std::string tag) { tags_.insert(std::move(tag)); }
    bool contains(std::string_view tag) const { return tags_.find(tag) != tags_.end(); }

private:
    std::set<std::string, std::less<>> tags_;
};

}  // namespace engine
