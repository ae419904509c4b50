#pragma once
// One entry of the sound table: a name callers play, its volume, the shortest interval between two
// positional plays, the loop flag, and the clips one is chosen from per play.

#include "engine/core/TypeBuilder.h"

#include <limits>
#include <string>
#include <vector>

namespace game {

struct AudioItem {
    static constexpr std::string_view typeName = "AudioItem";
    static void describe(engine::TypeBuilder<AudioItem>& type) {
        type.field("name", &AudioItem::name)
            .field("volume", &AudioItem::volume)
            .field("MinTimeBetweenCall", &AudioItem::MinTimeBetweenCall)
            .field("loop", &AudioItem::loop)
            .field("clip", &AudioItem::clip);
    }

    std::string name;                // several entries may share a name; all of them play
    float volume = 1.0f;
    float MinTimeBetweenCall = 0.0f; // seconds of game time between two positional plays
    bool loop = false;
    std::vector<std::string> clip;   // clip names (content/sounds/NAME.wav); music always takes the first
    // Game time of the last positional play; not content. "Never" at first, so that the interval cannot hold
    // back the first play of a run that is younger than the interval.
    float lastTimePlayed = -std::numeric_limits<float>::infinity();
};

}  // namespace game
