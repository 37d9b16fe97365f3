/*
 * Implements the in-memory test store and its provider. Each store guards its map with a mutex and
 * counts every set and remove. The failure switch is reported from set, remove and synchronize.
 */
#include "platform/MemoryPreferencesStore.h"

namespace ZYQsonics {

std::optional<PreferenceValue> MemoryPreferencesStore::get(const std::string& key) {
    std::lock_guard<std::mutex> guard(mutex_);
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool MemoryPreferencesStore::set(const std::string& key, const PreferenceValue& value) {
    std::lock_guard<std::mutex> guard(mutex_);
    values_[key] = value;
    ++writes_;
    // The value is stored even when failure is switched on; only the result reports failure.
    return !failSynchronize_;
}

bool MemoryPreferencesStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> guard(mutex_);
    // Removing an absent key still counts as a write.
    values_.erase(key);
    ++writes_;
    return !failSynchronize_;
}

bool MemoryPreferencesStore::synchronize() {
    std::lock_guard<std::mutex> guard(mutex_);
    return !failSynchronize_;
}

void MemoryPreferencesStore::setFailSynchronize(bool fail) {
    std::lock_guard<std::mutex> guard(mutex_);
    failSynchronize_ = fail;
}

int MemoryPreferencesStore::writeCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return writes_;
}

PreferencesStore& MemoryPreferencesProvider::domainStore(const std::string& domain) {
    return memoryStore(domain);
}

MemoryPreferencesStore& MemoryPreferencesProvider::memoryStore(const std::string& domain) {
    std::lock_guard<std::mutex> guard(mutex_);
    // A domain's store is created on first request and kept, so later calls return the same
    // object. The host defaults store is separate from all domains.
    auto& store = domains_[domain];
    if (!store) store = std::make_unique<MemoryPreferencesStore>();
    return *store;
}

}  // namespace ZYQsonics
