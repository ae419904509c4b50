#pragma once
// What an animator is playing, as a snapshot: the state's name, how far it has played and its clip's length.

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;       // empty when nothing plays; stays valid as long as the controller is loaded
    float normalizedTime = 0.0f; // whole loops played plus the fraction of the current one; past 1 at a
                                 // non-looping state's end
    float length = 0.0f;         // the clip's length in seconds, at speed 1
    bool loop = false;

    bool isName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
