/*
 * Keeps the group levels in decibels and turns them into linear gains. setFloat stores a clamped
 * level through the parameter table, and gain multiplies the levels from a group up through its
 * parents. Nothing is cached, so a new level counts from the next gain call.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Parents and parameters refer to groups by position, so reordering this list means renumbering
// both. Master must stay at index 0, where gain falls back.
AudioMixer::AudioMixer()
    : groups_{{std::string(MasterGroup), -1, 0.0f}, {"Music", 0, 0.0f}, {"SFX", 0, 0.0f}},
      parameters_{{"Music", 1}, {"SFX", 2}} {}

int AudioMixer::groupIndex(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) {
    for (const Parameter& p : parameters_) {
        if (p.name != parameter) continue;
        // Tested before the clamp, which would let NaN through and spoil every gain computed from
        // it.
        if (std::isnan(decibels)) {
            log::warning("mixer parameter \"" + std::string(parameter) + "\" cannot take a value that is not a number");
            return false;
        }
        groups_[static_cast<std::size_t>(p.group)].decibels = std::clamp(decibels, SilentDecibels, LoudestDecibels);
        return true;
    }
    log::warning("the mixer has no exposed parameter \"" + std::string(parameter) + "\" (it has Music, SFX)");
    return false;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
    for (const Parameter& p : parameters_)
        if (p.name == parameter) return groups_[static_cast<std::size_t>(p.group)].decibels;
    return std::nullopt;
}

bool AudioMixer::hasGroup(std::string_view group) const { return groupIndex(group) >= 0; }

float AudioMixer::gain(std::string_view group) const {
    float product = 1.0f;
    // An unknown name gives -1, raised to 0 for Master. With Music at -20 dB and Master at 0 dB
    // the product is 0.1 * 1 = 0.1.
    for (int i = std::max(groupIndex(group), 0); i >= 0; i = groups_[static_cast<std::size_t>(i)].parent)
        product *= decibelsToGain(groups_[static_cast<std::size_t>(i)].decibels);
    return product;
}

std::string AudioMixer::groupNames() const {
    std::string names;
    for (const Group& g : groups_) names += (names.empty() ? "" : ", ") + g.name;
    return names;
}

float AudioMixer::decibelsToGain(float decibels) {
    // The formula alone would leave 0.0001 at -80 dB.
    if (decibels <= SilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
