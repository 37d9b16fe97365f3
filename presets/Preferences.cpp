/*
 * Implements the preferences accessors over the platform's preference stores. Each domain call
 * first checks the key with acceptableKey and resolves the selector to a domain identifier and
 * then to its store. A read checks which type the stored variant holds, so a value of another type
 * reads as missing. The user-defaults calls go to the host's store under keys built from the
 * numeric id, and the two write helpers turn the hints and zoom settings into their stored forms.
 */
#include "presets/Preferences.h"

#include "effect/tables/ParameterIds.h"
#include "platform/Platform.h"
#include "presets/GuiScale.h"
#include "presets/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using ZYQsonics::PreferenceValue;
using ZYQsonics::PreferencesStore;

namespace {

const char* const kProductDomain = "com.zyqsonics.lumenta";
const char* const kMakerDomain = "com.zyqsonics.shared";

// Checked before any store is reached: the key must be non-null, non-empty and valid UTF-8.
bool acceptableKey(const char* key) {
    return key && key[0] != '\0' && isValidUtf8(key, std::strlen(key));
}

PreferencesStore& domainStore(int32_t selector) {
    return ZYQsonics::platformPreferences().domainStore(preferencesDomain(selector));
}

std::string userDefaultsKey(int32_t id) {
    char key[64];
    std::snprintf(key, sizeof(key), "ZYQ Lumenta: %d", static_cast<int>(id));
    return key;
}

}  // namespace

const char* preferencesDomain(int32_t selector) {
    // Any selector other than kProductPreferencesDomain, negative or unknown ones included, gives
    // the maker-wide domain.
    return selector == kProductPreferencesDomain ? kProductDomain : kMakerDomain;
}

bool setPreferenceNumber(int32_t selector, const char* key, double value) {
    if (!acceptableKey(key)) return false;
    return domainStore(selector).set(key, PreferenceValue(value));
}

bool getPreferenceNumber(int32_t selector, const char* key, double* out) {
    if (!acceptableKey(key) || !out) return false;
    const auto value = domainStore(selector).get(key);
    if (!value || !std::holds_alternative<double>(*value)) return false;
    *out = std::get<double>(*value);
    return true;
}

bool setPreferenceString(int32_t selector, const char* key, const char* text, size_t maximum) {
    if (!acceptableKey(key) || !text || maximum == 0) return false;
    // strnlen stops at maximum, so a length equal to maximum means no terminator fits: with
    // maximum 8, seven bytes are stored and eight are refused. The terminator itself is not
    // stored.
    const size_t length = strnlen(text, maximum);
    if (length >= maximum || !isValidUtf8(text, length)) return false;
    return domainStore(selector).set(key, PreferenceValue(std::string(text, length)));
}

bool getPreferenceString(int32_t selector, const char* key, char* out, size_t maximum) {
    if (!acceptableKey(key) || !out || maximum == 0) return false;
    const auto value = domainStore(selector).get(key);
    if (!value || !std::holds_alternative<std::string>(*value)) return false;
    const std::string& text = std::get<std::string>(*value);
    // Room is needed for the terminator: a 7-byte text needs maximum 8; on failure out is left
    // untouched.
    if (text.size() + 1 > maximum) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

bool setPreferenceData(int32_t selector, const char* key, const void* data, size_t size) {
    // Null data is accepted only with size 0, which stores an empty blob.
    if (!acceptableKey(key) || (!data && size > 0)) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    return domainStore(selector).set(key, PreferenceValue(std::vector<uint8_t>(bytes, bytes + size)));
}

bool getPreferenceData(int32_t selector, const char* key, std::vector<uint8_t>* out) {
    if (!acceptableKey(key) || !out) return false;
    auto value = domainStore(selector).get(key);
    if (!value || !std::holds_alternative<std::vector<uint8_t>>(*value)) return false;
    *out = std::move(std::get<std::vector<uint8_t>>(*value));
    return true;
}

bool removePreference(int32_t selector, const char* key) {
    if (!acceptableKey(key)) return false;
    return domainStore(selector).remove(key);
}

bool setUserDefaultsNumber(int32_t id, double value) {
    return ZYQsonics::platformPreferences().hostUserDefaults().set(userDefaultsKey(id),
                                                                   PreferenceValue(value));
}

bool getUserDefaultsNumber(int32_t id, double* out) {
    if (!out) return false;
    const auto value = ZYQsonics::platformPreferences().hostUserDefaults().get(userDefaultsKey(id));
    if (!value || !std::holds_alternative<double>(*value)) return false;
    *out = std::get<double>(*value);
    return true;
}

double hintsShownUserDefaultsValue(int32_t hintsShown) {
    // Zero and negative counts both give -1.0, so the stored value is never 0.
    return hintsShown > 0 ? 1.0 : -1.0;
}

double guiScaleUserDefaultsValue(int32_t percent) {
    // Examples: percent 150 gives factor 1.5 and about 0.15; 30 is raised to 0.7 and gives 0.07;
    // 1000 is cut to 4.0 and gives 0.4; 0 falls under the clamp's rule for tiny factors, giving
    // 1.0 and so 0.1.
    const double stored = std::min(clampGuiScaleFactor(percent * 0.01) * 0.1, 1.0);
    return stored == 0.0 ? -1.0 : stored;
}

bool writeHintsShownUserDefault(int32_t hintsShown) {
    return setUserDefaultsNumber(kHintsShownId, hintsShownUserDefaultsValue(hintsShown));
}

bool writeGuiScaleUserDefault(int32_t percent) {
    return setUserDefaultsNumber(kGuiScaleId, guiScaleUserDefaultsValue(percent));
}
