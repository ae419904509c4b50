#pragma once
// A key-value store that lives in memory only: what a world uses until the runner gives it the player's
// progress store, and what tests use when nothing may touch the disk. A flush keeps nothing and succeeds.

#include "engine/core/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    void set(std::string_view key, StoreValue value) override;
    [[nodiscard]] bool flush() override;
    bool hasPendingChanges() const override { return pending_; }
    // How many flushes found changes to keep, as a database would have committed them (for tests).
    int commits() const { return commits_; }

private:
    const StoreValue* stored(std::string_view key) const override;

    std::map<std::string, StoreValue, std::less<>> values_;
    bool pending_ = false;
    int commits_ = 0;
};

}  // namespace engine
