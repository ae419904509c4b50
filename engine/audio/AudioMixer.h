#pragma once
// The mixer: groups "Master", "Music" and "SFX" (Music and SFX feed Master), each with a level in decibels,
// and the exposed parameters "Music" and "SFX" that set the levels of their groups. A source routed to a
// group sounds at the product of the gains 10^(dB/20) along the chain to Master; -80 dB is silence.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float SilentDecibels = -80.0f;
    static constexpr float LoudestDecibels = 20.0f;
    static constexpr std::string_view MasterGroup = "Master";

    AudioMixer();

    // Sets an exposed parameter, clamped to [-80, 20] dB (so minus infinity is silence). False, with a logged
    // warning, for a name that is not exposed or a value that is not a number.
    [[nodiscard]] bool setFloat(std::string_view parameter, float decibels);
    // The exposed parameter's level in dB; nothing for a name that is not exposed.
    std::optional<float> getFloat(std::string_view parameter) const;

    bool hasGroup(std::string_view group) const;
    // The linear gain of a group: the product along its chain to Master. An unknown group sounds as Master.
    float gain(std::string_view group) const;
    // Names of the groups, for messages.
    std::string groupNames() const;

    // 10^(dB/20), with -80 dB and below exactly 0.
    static float decibelsToGain(float decibels);

private:
    struct Group {
        std::string name;
        int parent;  // index into groups_, -1 for Master
        float decibels;
    };
    struct Parameter {
        std::string name;
        int group;
    };
    int groupIndex(std::string_view name) const;

    std::vector<Group> groups_;
    std::vector<Parameter> parameters_;
};

}  // namespace engine
