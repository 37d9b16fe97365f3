// Platform test double: preferences kept in memory, with a switch that makes every
// synchronisation fail, and a provider that hands out such stores.
#pragma once

#include "platform/PreferencesStore.h"

#include <map>
#include <memory>
#include <mutex>

namespace ZYQsonics {

class MemoryPreferencesStore : public PreferencesStore {
public:
    std::optional<PreferenceValue> get(const std::string& key) override;
    bool set(const std::string& key, const PreferenceValue& value) override;
    bool remove(const std::string& key) override;
    bool synchronize() override;

    void setFailSynchronize(bool fail);
    int writeCount() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, PreferenceValue> values_;
    bool failSynchronize_ = false;
    int writes_ = 0;
};

class MemoryPreferencesProvider : public PreferencesProvider {
public:
    PreferencesStore& domainStore(const std::string& domain) override;
    PreferencesStore& hostUserDefaults() override { return hostDefaults_; }

    MemoryPreferencesStore& memoryStore(const std::string& domain);
    MemoryPreferencesStore& memoryHostDefaults() { return hostDefaults_; }

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<MemoryPreferencesStore>> domains_;
    MemoryPreferencesStore hostDefaults_;
};

}  // namespace ZYQsonics
