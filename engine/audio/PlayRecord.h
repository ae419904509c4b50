#pragma once
// One sound started, as the audio system remembers it for tests and automation scripts.

#include <string>

namespace engine {

struct PlayRecord {
    std::string clip;        // the clip's name
    std::string object;      // path of the source's object: "/Music", "/AudioPlayer/EnemyDeath"
    float volume;            // the source's volume times the one-shot scale, at the call (before the mixer)
    bool positional;         // heard positionally (spatial blend from 0.5)
    bool oneShot;            // playOneShot, not play
    bool loop;               // repeats (one-shots never do)
    std::string mixerGroup;  // the group the source is routed to
    double time;             // game seconds at the call
};

}  // namespace engine
