#pragma once
// One JSON object of an animation file, read key by key. Every mistake (a missing or unknown key, a value of the
// wrong kind) throws a ContentError naming the file, the entry ("states[2]") and the key.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class JsonEntry {
public:
    // `entry` locates the object in the file; empty for the file's top level. Throws unless `value` is an object.
    JsonEntry(const nlohmann::json& value, std::string file, std::string entry);

    // Throws for any key not in `known`, so that a misspelt key is never silently ignored.
    void allowOnly(std::initializer_list<std::string_view> known) const;

    bool has(std::string_view key) const { return value_.contains(key); }
    const nlohmann::json& value(std::string_view key) const;  // required

    float number(std::string_view key) const;  // required
    float number(std::string_view key, float fallback) const;
    int integer(std::string_view key) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key) const;  // required, not empty
    glm::vec3 vec3(std::string_view key) const;
    const nlohmann::json& array(std::string_view key) const;  // required; may be empty
    const nlohmann::json& object(std::string_view key) const;

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    // The entry of an element of the array `key` ("states[2]").
    std::string element(std::string_view key, std::size_t index) const;

    [[noreturn]] void fail(std::string_view key, const std::string& message) const;

private:
    const nlohmann::json& value_;
    std::string file_;
    std::string entry_;
};

}  // namespace engine
