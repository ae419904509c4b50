#pragma once
// The progress store: the player's persistent key-value store of ints, floats and strings.
//
// Reads and writes act on memory at once; flush() commits every key changed since the last flush to the
// backend in one transaction. Nothing is ever written behind the caller's back except by flush().

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One stored value: a 32-bit int, a 32-bit float or a string.
using StoreValue = std::variant<std::int32_t, float, std::string>;

// One key with its value, as the backend loads and commits them.
struct StoreEntry {
    std::string key;
    StoreValue value;
};

// Where flushed values live: a database file, or nothing at all.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // Every stored entry, read once when the store opens.
    virtual std::vector<StoreEntry> loadAll() = 0;
    // Writes the entries in one transaction; false (with a log line) when nothing was committed.
    virtual bool commit(const std::vector<StoreEntry>& changed) = 0;
};

// A backend that keeps nothing: for tests and for runs that must not touch the disk.
class MemoryBackend final : public StoreBackend {
public:
    std::vector<StoreEntry> loadAll() override { return {}; }
    bool commit(const std::vector<StoreEntry>&) override { ++commits; return true; }
    int commits = 0;
};

class ProgressStore {
public:
    explicit ProgressStore(std::unique_ptr<StoreBackend> backend);

    // Typed reads: a missing key, or a key stored as another type, gives the default.
    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, const std::string& defaultValue = {}) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, const std::string& value);

    bool hasKey(std::string_view key) const;

    // Commits every key changed since the last successful flush. On failure the changes stay pending.
    bool flush();

    // True while some write has not been flushed yet.
    bool hasPendingChanges() const { return !dirty_.empty(); }

    // The value as stored, whatever its type; nothing when the key is missing.
    std::optional<StoreValue> find(std::string_view key) const;

private:
    void set(std::string_view key, StoreValue value);

    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, StoreValue, std::less<>> values_;
    std::vector<std::string> dirty_;  // keys changed since the last flush, each once
};

}  // namespace engine
