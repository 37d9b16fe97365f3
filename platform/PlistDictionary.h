// Platform: a property-list dictionary of preference values (libplist), read from and written
// to bytes. Entries of types the store does not offer are kept as they are. Numbers are read
// and written with a decimal point whatever locale the process has set.
#pragma once

#include "platform/PreferencesStore.h"

#include <optional>

namespace ZYQsonics {

class PlistDictionary {
public:
    PlistDictionary();
    ~PlistDictionary();
    PlistDictionary(PlistDictionary&& other) noexcept;
    PlistDictionary& operator=(PlistDictionary&& other) noexcept;
    PlistDictionary(const PlistDictionary&) = delete;
    PlistDictionary& operator=(const PlistDictionary&) = delete;

    // XML or binary property list whose root is a dictionary; empty otherwise.
    static std::optional<PlistDictionary> parse(const std::vector<uint8_t>& bytes);

    // Numbers (real or integer), texts and data; empty for a missing key or another type.
    std::optional<PreferenceValue> get(const std::string& key) const;
    void set(const std::string& key, const PreferenceValue& value);
    void remove(const std::string& key);
    std::vector<uint8_t> toXml() const;

private:
    void* node_ = nullptr;  // plist_t, owned
};

}  // namespace ZYQsonics
