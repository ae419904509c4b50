/*
 * Gives checked access to one JSON object of a content file: each getter tests presence, type and
 * range and returns a plain value. What fails a test ends in fail, which throws a ContentError
 * with the file, the entry and the key. Callers can therefore use the results without checks of
 * their own, and element builds the names under which nested entries report.
 */
#include "engine/anim/JsonEntry.h"

#include "engine/core/ContentError.h"
#include "engine/core/FieldCodecs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// The names are stored before the test, because fail uses them. Once it passes, the other methods
// can rely on value_ being an object.
JsonEntry::JsonEntry(const nlohmann::json& value, std::string file, std::string entry)
    : value_(value), file_(std::move(file)), entry_(std::move(entry)) {
    if (!value_.is_object()) fail("", "expected an object, found " + codecs::describeJson(value_));
}

// Catches misspelt keys, which would otherwise be ignored and leave a default in force. It stops
// at the first unknown one.
void JsonEntry::allowOnly(std::initializer_list<std::string_view> known) const {
    for (const auto& [key, ignored] : value_.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view name : known) list += (list.empty() ? "" : ", ") + std::string(name);
        fail(key, "unknown key (expected one of " + list + ")");
    }
}

// The base of the other getters: a required key that is absent fails here, before any test of its
// type.
const nlohmann::json& JsonEntry::value(std::string_view key) const {
    const auto it = value_.find(key);
    if (it == value_.end()) fail(key, "is missing");
    return *it;
}

float JsonEntry::number(std::string_view key) const {
    const nlohmann::json& v = value(key);
    if (!v.is_number()) fail(key, "expected a number, found " + codecs::describeJson(v));
    const double wide = v.get<double>();
    // Checked as a double, before narrowing, because converting a value beyond float's range is
    // undefined. 1e39 is refused; 0.1 is merely rounded.
    if (!std::isfinite(wide) || std::abs(wide) > std::numeric_limits<float>::max())
        fail(key, "number " + codecs::describeJson(v) + " is out of range");
    return static_cast<float>(wide);
}

// The fallback covers only an absent key; a present value of the wrong type still fails.
float JsonEntry::number(std::string_view key, float fallback) const { return has(key) ? number(key) : fallback; }

// Accepts only numbers stored as integers, so 2.0 is refused.
int JsonEntry::integer(std::string_view key) const {
    const nlohmann::json& v = value(key);
    if (!v.is_number_integer()) fail(key, "expected a whole number, found " + codecs::describeJson(v));
    // The library stores unsigned and signed integers apart. An unsigned value is compared as
    // such, since 18446744073709551615 read as signed would become -1 and pass.
    const bool inRange = v.is_number_unsigned()
                             ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                             : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                   v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!inRange) fail(key, "whole number " + codecs::describeJson(v) + " is out of range");
    return static_cast<int>(v.get<std::int64_t>());
}

bool JsonEntry::flag(std::string_view key, bool fallback) const {
    if (!has(key)) return fallback;
    const nlohmann::json& v = value(key);
    if (!v.is_boolean()) fail(key, "expected true or false, found " + codecs::describeJson(v));
    return v.get<bool>();
}

// An empty string counts as a mistake, so names read this way are never blank.
std::string JsonEntry::text(std::string_view key) const {
    const nlohmann::json& v = value(key);
    if (!v.is_string() || v.get<std::string>().empty())
        fail(key, "expected a non-empty string, found " + codecs::describeJson(v));
    return v.get<std::string>();
}

glm::vec3 JsonEntry::vec3(std::string_view key) const {
    const nlohmann::json& v = value(key);
    // The type test precedes the conversion, which would throw the library's own error for an
    // element that is not a number.
    const bool ok = v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) {
                        return e.is_number() && std::abs(e.get<double>()) <= std::numeric_limits<float>::max();
                    });
    if (!ok) fail(key, "expected an array of 3 numbers, found " + codecs::describeJson(v));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// An empty array passes; a caller that needs elements tests for that itself.
const nlohmann::json& JsonEntry::array(std::string_view key) const {
    const nlohmann::json& v = value(key);
    if (!v.is_array()) fail(key, "expected an array, found " + codecs::describeJson(v));
    return v;
}

const nlohmann::json& JsonEntry::object(std::string_view key) const {
    const nlohmann::json& v = value(key);
    if (!v.is_object()) fail(key, "expected an object, found " + codecs::describeJson(v));
    return v;
}

// Inside transitions[3], conditions and 0 give transitions[3].conditions[0]; at the top level,
// where the entry's name is empty, states and 2 give states[2].
std::string JsonEntry::element(std::string_view key, std::size_t index) const {
    return (entry_.empty() ? "" : entry_ + ".") + std::string(key) + "[" + std::to_string(index) + "]";
}

// Never returns, and the getters depend on it: value, for one, dereferences its iterator right
// after the call. An empty key means the fault lies with the entry as a whole.
void JsonEntry::fail(std::string_view key, const std::string& message) const {
    throw ContentError(file_, entry_, std::string(key), message);
}

}  // namespace engine
