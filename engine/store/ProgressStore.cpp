#include "engine/store/ProgressStore.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

template <typename T>
const T* findAs(const std::map<std::string, StoreValue, std::less<>>& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

ProgressStore::ProgressStore(std::unique_ptr<StoreBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("ProgressStore needs a backend");
    for (StoreEntry& entry : backend_->loadAll()) {
        values_.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
}

std::int32_t ProgressStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = findAs<std::int32_t>(values_, key);
    return value != nullptr ? *value : defaultValue;
}

float ProgressStore::getFloat(std::string_view key, float defaultValue) const {
    const auto* value = findAs<float>(values_, key);
    return value != nullptr ? *value : defaultValue;
}

std::string ProgressStore::getString(std::string_view key, const std::string& defaultValue) const {
    const auto* value = findAs<std::string>(values_, key);
    return value != nullptr ? *value : defaultValue;
}

void ProgressStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }

void ProgressStore::setFloat(std::string_view key, float value) { set(key, value); }

void ProgressStore::setString(std::string_view key, const std::string& value) { set(key, value); }

bool ProgressStore::hasKey(std::string_view key) const { return values_.contains(key); }

std::optional<StoreValue> ProgressStore::find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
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
    if (!backend_->commit(changed)) return false;
    dirty_.clear();
    return true;
}

}  // namespace engine
