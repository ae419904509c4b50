#pragma once
// The progress store: the player's persistent key-value store of ints, floats and strings (the core's
// KeyValueStore), over a backend that keeps what is flushed.

#include "engine/core/KeyValueStore.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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
    [[nodiscard]] virtual bool commit(const std::vector<StoreEntry>& changed) = 0;
};

// A backend that keeps nothing: for tests and for runs that must not touch the disk.
class MemoryBackend final : public StoreBackend {
public:
    std::vector<StoreEntry> loadAll() override { return {}; }
    bool commit(const std::vector<StoreEntry>&) override { ++commits; return true; }
    int commits = 0;
};

// The core's key-value store kept in a backend: reads and writes act on memory, and flush() commits every key
// changed since the last flush to the backend in one transaction.
class ProgressStore final : public KeyValueStore {
public:
    explicit ProgressStore(std::unique_ptr<StoreBackend> backend);

    void set(std::string_view key, StoreValue value) override;
    // Commits every key changed since the last successful flush. On failure the changes stay pending.
    [[nodiscard]] bool flush() override;
    bool hasPendingChanges() const override { return !dirty_.empty(); }

private:
    const StoreValue* stored(std::string_view key) const override;

    std::unique_ptr<StoreBackend> backend_;
    std::map<std::string, StoreValue, std::less<>> values_;
    std::vector<std::string> dirty_;  // keys changed since the last flush, each once
};

}  // namespace engine
