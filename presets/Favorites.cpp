// The favourite slots, the user default and the preset clipboard of a preset manager: preset
// images stored as data in the product preferences domain, shared by every instance.
#include "presets/PresetManager.h"

#include "platform/Platform.h"
#include "presets/PresetImage.h"
#include "presets/Preferences.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

const char* const kClipboardKey = "MemoAPreset";
constexpr size_t kAssignedMinimumSize = 41;

// Empty for a refused code: only 0 to 3 and 101 are slots.
std::string favoriteKey(int32_t slot) {
    // Example: slot 2 gives "Favorite_2".
    if (slot >= 0 && slot < kFavoriteSlotCount) return "Favorite_" + std::to_string(slot);
    if (slot == kFavoriteUserDefault) return "Favorite_UserDefault";
    return std::string();
}

// False for an empty key, a missing or non-data value, or an image readPresetImage refuses.
bool readStoredImage(const std::string& key, ZYQPresetRecord* record) {
    std::vector<uint8_t> image;
    return !key.empty() && getPreferenceData(kProductPreferencesDomain, key.c_str(), &image) &&
           readPresetImage(image.data(), image.size(), record);
}

}  // namespace

bool ZYQPresetManager::readSlotImage(const char* key, ZYQPresetRecord* record) const {
    return readStoredImage(key, record);
}

bool ZYQPresetManager::isFavoriteAssigned(int32_t slot) {
    const std::string key = favoriteKey(slot);
    std::vector<uint8_t> image;
    // Only the size is checked: a stored blob shorter than 41 bytes counts as unassigned, and a
    // longer one counts without being parsed.
    return !key.empty() && getPreferenceData(kProductPreferencesDomain, key.c_str(), &image) &&
           image.size() >= kAssignedMinimumSize;
}

bool ZYQPresetManager::storeFavorite(int32_t slot) {
    const std::string key = favoriteKey(slot);
    if (key.empty()) return false;
    // The image is built from the live record with the current bypass and zoom, and it overwrites
    // whatever the slot held.
    const std::vector<uint8_t> image = buildPresetImage(active_->live, bypass_, guiScale_);
    return setPreferenceData(kProductPreferencesDomain, key.c_str(), image.data(), image.size());
}

bool ZYQPresetManager::recallFavorite(int32_t slot) {
    const std::string key = favoriteKey(slot);
    ZYQPresetRecord record{};
    // The record is applied only after a successful read; on any failure the active preset is left
    // as it was.
    if (key.empty() || !readSlotImage(key.c_str(), &record)) return false;
    applyRecordAsPreset(record);
    return true;
}

bool ZYQPresetManager::favoriteName(int32_t slot, char* out) {
    if (!out) return false;
    // out must hold kPresetNameSize bytes; zeroing it first means every failure leaves an empty
    // string.
    std::memset(out, 0, kPresetNameSize);
    const std::string key = favoriteKey(slot);
    ZYQPresetRecord record{};
    if (key.empty() || !readSlotImage(key.c_str(), &record)) return false;
    // One byte fewer than the buffer is copied, so out stays terminated even if the stored name is
    // not; an empty name reports false.
    std::memcpy(out, record.name, kPresetNameSize - 1);
    return out[0] != '\0';
}

bool ZYQPresetManager::clearFavorite(int32_t slot) {
    const std::string key = favoriteKey(slot);
    return !key.empty() && removePreference(kProductPreferencesDomain, key.c_str());
}

bool ZYQPresetManager::copyToClipboard() {
    // Only a copy is renamed, so the active preset keeps its name; the result reads like
    // "clipboard 14:05:09", or "clipboard " when local time fails.
    ZYQPresetRecord record = active_->live;
    char time[16] = "";
    std::tm now{};
    if (ZYQsonics::platformClock().localTime(&now)) std::strftime(time, sizeof(time), "%H:%M:%S", &now);
    char name[kPresetNameSize];
    std::snprintf(name, sizeof(name), "clipboard %s", time);
    setPresetName(&record, name);
    const std::vector<uint8_t> image = buildPresetImage(record, bypass_, guiScale_);
    return setPreferenceData(kProductPreferencesDomain, kClipboardKey, image.data(), image.size());
}

bool ZYQPresetManager::pasteFromClipboard() {
    ZYQPresetRecord record{};
    // The clipboard sits in the product domain, so a copy made in one instance can be pasted in
    // another.
    if (!readSlotImage(kClipboardKey, &record)) return false;
    applyRecordAsPreset(record);
    return true;
}
