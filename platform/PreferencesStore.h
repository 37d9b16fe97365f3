// Platform: the preferences store interface. One store holds the typed values of one domain
// (or of one host program's user defaults) and is safe to call from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ZYQsonics {

// A number (64-bit float), a UTF-8 text or a data blob.
using PreferenceValue = std::variant<double, std::string, std::vector<uint8_t>>;

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    // The value under `key` as this process sees it; empty when there is none (or the stored
    // value has a type the store does not offer).
    virtual std::optional<PreferenceValue> get(const std::string& key) = 0;
    // Set or remove a value and synchronise at once; true when the synchronisation succeeded.
    // After a failed synchronisation the change stays visible to this process and is retried
    // by the next write or synchronisation.
    virtual bool set(const std::string& key, const PreferenceValue& value) = 0;
    virtual bool remove(const std::string& key) = 0;
    virtual bool synchronize() = 0;
};

// Gives the store of a domain and the store of the running host program's user defaults.
class PreferencesProvider {
public:
    virtual ~PreferencesProvider() = default;
    virtual PreferencesStore& domainStore(const std::string& domain) = 0;
    virtual PreferencesStore& hostUserDefaults() = 0;
};

}  // namespace ZYQsonics
