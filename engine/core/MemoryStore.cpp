/*
 * Keeps the values in an ordered map, with one flag telling whether a write has changed anything
 * since the last flush.
 */
#include "engine/core/MemoryStore.h"

#include <utility>

namespace engine {

void MemoryStore::set(std::string_view key, StoreValue value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Variant equality compares the type as well, so replacing the int 1 with the float 1.0
        // counts as a change.
        if (found->second == value) return;  // as the progress store: only a real change is pending
        found->second = std::move(value);
    }
    pending_ = true;
}

bool MemoryStore::flush() {
    // Two changes followed by two flushes count as one commit, since the first flush clears the
    // flag.
    if (pending_) ++commits_;
    pending_ = false;
    return true;
}

const StoreValue* MemoryStore::stored(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

}  // namespace engine
