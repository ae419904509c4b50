#pragma once
// The player's persistent key-value store of ints, floats and strings, as the core and the game see it. The
// store module keeps it in a database (ProgressStore); MemoryStore keeps it in memory only.
//
// Reads and writes act on memory at once; flush() makes every change since the last flush last. Nothing is
// ever written behind the caller's back except by flush().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One stored value: a 32-bit int, a 32-bit float or a string.
using StoreValue = std::variant<std::int32_t, float, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Typed reads: a missing key, or a key stored as another type, gives the default.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, const std::string& defaultValue = {}) const;

    void setInt(std::string_view key, std::int32_t value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setString(std::string_view key, const std::string& value) { set(key, value); }

    // Whatever the type of its value.
    bool hasKey(std::string_view key) const { return stored(key) != nullptr; }
    // The value as stored, whatever its type; nothing when the key is missing.
    std::optional<StoreValue> find(std::string_view key) const;

    // Holds the value from now on. Rewriting the value already held changes nothing, so nothing is pending.
    virtual void set(std::string_view key, StoreValue value) = 0;
    // Makes every change since the last successful flush last. On failure (false) the changes stay pending.
    [[nodiscard]] virtual bool flush() = 0;
    // True while some write has not been flushed yet.
    virtual bool hasPendingChanges() const = 0;

protected:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = default;
    KeyValueStore& operator=(const KeyValueStore&) = default;

    // The value held for the key, or nullptr; valid until the next write.
    virtual const StoreValue* stored(std::string_view key) const = 0;
};

}  // namespace engine
