// Presets and state: the preferences accessors shared by the preset manager, the preset bar and
// the update check. Values live in the platform's preferences store in one of two domains:
// selector 0 is the product domain, any other selector the maker-wide domain. Every write is
// synchronised at once and reports whether that succeeded. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t kProductPreferencesDomain = 0;
constexpr int32_t kMakerPreferencesDomain = 1;

// The domain identifier (reversed-domain application identifier), made once per process.
const char* preferencesDomain(int32_t selector);

// Every accessor refuses (false) a null or empty key before touching anything, and a read
// reports false when the key is missing or holds a value of another type.
bool setPreferenceNumber(int32_t selector, const char* key, double value);
// `out` is written only when a number was found.
bool getPreferenceNumber(int32_t selector, const char* key, double* out);
// The text must be strictly shorter than `maximum` bytes.
bool setPreferenceString(int32_t selector, const char* key, const char* text, size_t maximum);
// Copies the text with its terminator into at most `maximum` bytes; a text that does not fit
// reports false.
bool getPreferenceString(int32_t selector, const char* key, char* out, size_t maximum);
// A data blob (preset images of favourites, user default and clipboard).
bool setPreferenceData(int32_t selector, const char* key, const void* data, size_t size);
// `out` is replaced only when a data value was found.
bool getPreferenceData(int32_t selector, const char* key, std::vector<uint8_t>* out);
// Removes the key from the domain and synchronises; removing a missing key succeeds.
bool removePreference(int32_t selector, const char* key);

// The host application's user defaults: the product's numbered settings, stored as numbers
// under the key "ZYQ Lumenta: %d" (the id in decimal) and synchronised after every write.
// The value is stored as given; callers store -1.0 in place of 0 so that a missing key (read
// as 0) is told apart from a stored zero.
bool setUserDefaultsNumber(int32_t id, double value);
// `out` is written only when a number was found.
bool getUserDefaultsNumber(int32_t id, double* out);

// The stored forms of the two settings the preset manager writes: id 78 (hints shown) is 1.0
// when `hintsShown` is above 0, else -1.0; id 80 is the clamped zoom factor divided by 10.
double hintsShownUserDefaultsValue(int32_t hintsShown);
double guiScaleUserDefaultsValue(int32_t percent);
// Writes ids 78 and 80 as above.
bool writeHintsShownUserDefault(int32_t hintsShown);
bool writeGuiScaleUserDefault(int32_t percent);
