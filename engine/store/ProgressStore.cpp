/*
 * Keeps values in memory and hands the backend only what changed: the constructor fills values_,
 * set() updates it and notes the key in dirty_, and flush() commits the noted keys. A key enters
 * dirty_ only once values_ holds it, so the lookup in flush() finds it.
 */
#include "engine/store/ProgressStore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

// Loaded entries bypass dirty_, so a newly opened store has nothing pending.
ProgressStore::ProgressStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("ProgressStore needs a backend");
    for (StoreEntry& entry : backend_->loadAll()) {
        values_.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
}

void ProgressStore::set(std::string_view key, StoreValue value) {
    const auto [position, inserted] = values_.try_emplace(std::string(key), value);
    if (!inserted) {
        // Rewriting the value already held costs a disk write for nothing; only a real change is pending.
        if (position->second == value) return;
        position->second = std::move(value);
    }
    if (std::find(dirty_.begin(), dirty_.end(), key) == dirty_.end()) dirty_.emplace_back(key);
}

bool ProgressStore::flush() {
    if (dirty_.empty()) return true;
    std::vector<StoreEntry> changed;
    changed.reserve(dirty_.size());
    for (const std::string& key : dirty_) changed.push_back({key, values_.at(key)});
    // Returning before the clear keeps the keys, so the next flush retries them with their values
    // at that time.
    if (!backend_->commit(changed)) return false;
    dirty_.clear();
    return true;
}

const StoreValue* ProgressStore::stored(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

}  // namespace engine
