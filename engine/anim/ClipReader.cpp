/*
 * Turns the parsed JSON of one animation clip into an AnimationClip, stopping at the first mistake
 * with a ContentError. readClip takes the length first, since the time of each key and event is
 * checked against it, then passes each bone's list and the root motion through the same readKeys,
 * and reads the events last. Key lists must already be in time order, while events are sorted
 * here.
 */
#include "engine/anim/ClipReader.h"

#include "engine/anim/JsonEntry.h"
#include "engine/core/ContentError.h"

#include <algorithm>
#include <sstream>

namespace engine {
namespace {

// A stream drops trailing zeros, so messages say 0.5 where std::to_string would say 0.500000.
std::string formatSeconds(float seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

// glm builds a quaternion from Euler angles in radians, hence the conversion.
glm::quat rotationFromDegrees(glm::vec3 degrees) { return glm::quat(glm::radians(degrees)); }

// "Hips/Spine" passes; "/Hips", "Hips/" and "Hips//Spine" fail, since each holds an empty name.
// The empty test must come first, because front and back need at least one character.
bool isBonePath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.back() != '/' && path.find("//") == std::string::npos;
}

// Both ends are allowed, so a key or event may sit exactly at the clip's length.
float readTime(const JsonEntry& entry, float length) {
    const float time = entry.number("time");
    if (time < 0.0f || time > length) entry.fail("time", "must lie within the clip, 0 to " + formatSeconds(length));
    return time;
}

// Where the keys of one list go; root motion has no scale.
struct Channels {
    std::vector<Key<glm::vec3>>& positions;
    std::vector<RotationKey>& rotations;
    std::vector<Key<glm::vec3>>* scales;
};

// Splits one list of keys into separate channels, so a key with only a rotation adds nothing to
// the positions. A null `scales` both forbids the "scale" key and skips reading it.
void readKeys(const nlohmann::json& keys, const std::string& file, const std::string& entry, float length,
              Channels out) {
    if (!keys.is_array() || keys.empty()) throw ContentError(file, entry, "", "expected a non-empty array of keys");
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const JsonEntry key(keys[i], file, entry + "[" + std::to_string(i) + "]");
        if (out.scales)
            key.allowOnly({"time", "position", "rotation", "scale"});
        else
            key.allowOnly({"time", "position", "rotation"});
        const float time = readTime(key, length);
        // Times must rise strictly, so two keys never share one. The first key is exempt, or a key
        // at 0 would fail against the initial `previous`.
        if (i > 0 && time <= previous)
            key.fail("time", "must come after the previous key's time, " + formatSeconds(previous));
        previous = time;
        bool keyed = false;
        if (key.has("position")) {
            out.positions.push_back({time, key.vec3("position")});
            keyed = true;
        }
        if (key.has("rotation")) {
            out.rotations.push_back({time, rotationFromDegrees(key.vec3("rotation"))});
            keyed = true;
        }
        if (out.scales && key.has("scale")) {
            out.scales->push_back({time, key.vec3("scale")});
            keyed = true;
        }
        if (!keyed) key.fail("", out.scales ? "a key needs a position, a rotation or a scale"
                                            : "a key needs a position or a rotation");
    }
    // Done once the list is complete, and also when no key gave a rotation.
    linkRotationKeys(out.rotations);
}

AnimationEvent readEvent(const JsonEntry& entry, float length) {
    entry.allowOnly({"time", "operation", "string", "float", "int"});
    AnimationEvent event{readTime(entry, length), entry.text("operation"), {}};
    int arguments = 0;
    if (entry.has("string")) {
        // Read through value rather than text, because text refuses an empty string, which is a
        // valid argument here.
        const nlohmann::json& text = entry.value("string");
        if (!text.is_string()) entry.fail("string", "expected a string");
        event.argument = text.get<std::string>();
        ++arguments;
    }
    if (entry.has("float")) {
        event.argument = entry.number("float");
        ++arguments;
    }
    if (entry.has("int")) {
        event.argument = entry.integer("int");
        ++arguments;
    }
    // The three kinds share one argument field, where a later one would silently replace an
    // earlier one; counting them turns that into an error. An event with none is accepted.
    if (arguments > 1) entry.fail("", "an event takes at most one of string, float and int");
    return event;
}

}  // namespace

AnimationClip readClip(const nlohmann::json& json, std::string name, const std::string& file) {
    const JsonEntry top(json, file, "");
    top.allowOnly({"generatedBy", "length", "loop", "bones", "rootMotion", "events"});
    if (top.has("generatedBy")) top.text("generatedBy");  // the tool that makes the file; only checked

    AnimationClip clip;
    clip.name = std::move(name);
    clip.file = file;
    clip.length = top.number("length");
    // Tested after the narrowing to float, so a tiny positive number that rounds to 0 is refused
    // too. The state machine divides by this length.
    if (clip.length <= 0.0f) top.fail("length", "must be above 0 seconds");
    clip.loop = top.flag("loop", false);

    if (top.has("bones")) {
        for (const auto& [path, keys] : top.object("bones").items()) {
            if (!isBonePath(path))
                top.fail("bones", "\"" + path + "\" is not a bone path (child names joined by '/', \"Hips/Spine\")");
            // The reference stays valid only until the next track is added; readKeys has finished
            // filling it by then.
            BoneTrack& track = clip.tracks.emplace_back();
            track.path = path;
            readKeys(keys, file, "bones." + path, clip.length, {track.positions, track.rotations, &track.scales});
        }
    }
    if (top.has("rootMotion"))
        readKeys(top.array("rootMotion"), file, "rootMotion", clip.length,
                 {clip.rootMotion.positions, clip.rootMotion.rotations, nullptr});
    if (top.has("events")) {
        const nlohmann::json& events = top.array("events");
        for (std::size_t i = 0; i < events.size(); ++i)
            clip.events.push_back(readEvent(JsonEntry(events[i], file, top.element("events", i)), clip.length));
        // Stable, so events at the same time keep the order the file gives them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

}  // namespace engine
