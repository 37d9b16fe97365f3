/*
 * Reads and writes the update preferences and turns the cached manifest entry into a status. The
 * off switch is a flag in the maker-wide domain. The cached entry is parsed from its text and
 * evaluated against the running product's version, build date and path template.
 */
#include "update/UpdatePreferences.h"

#include "presets/Preferences.h"
#include "update/ResultCache.h"
#include "update/UpdateProduct.h"

bool isAutomaticUpdateCheckOff() {
    double value = 0.0;
    // Only the key's presence counts, so a stored 0.0 still switches checks off.
    return getPreferenceNumber(kMakerPreferencesDomain, kUpdateOffKey, &value);
}

bool setAutomaticUpdateCheckOff(bool off) {
    if (off) {
        return setPreferenceNumber(kMakerPreferencesDomain, kUpdateOffKey, 1.0);
    }
    return removePreference(kMakerPreferencesDomain, kUpdateOffKey);
}

bool readCachedUpdateManifest(ZYQUpdateManifest* out) {
    if (out == nullptr) {
        return false;
    }
    *out = ZYQUpdateManifest{};
    char text[kUpdateCacheCapacity];
    if (!getPreferenceString(kProductPreferencesDomain, kUpdateResultKey, text, sizeof text)) {
        return false;
    }
    return parseUpdateManifestCache(text, out);
}

bool refreshUpdateStatus(ZYQUpdateStatus* status, bool force, const ZYQOsVersionProvider& os,
                         const ZYQHostList& allowedHosts) {
    if (status == nullptr) {
        return false;
    }
    // Kept to report whether the three fields that drive the display changed; osTooOld and
    // downloadUrl are not compared.
    const ZYQUpdateStatus before = *status;
    *status = ZYQUpdateStatus{};
    ZYQUpdateManifest manifest;
    // With no readable cache, or with checks off and no force, the status stays cleared.
    if ((force || !isAutomaticUpdateCheckOff()) && readCachedUpdateManifest(&manifest)) {
        evaluateUpdateManifest(&manifest, kRunningMajor, kRunningMinor, kRunningRevision,
                               buildDateToNumber(kRunningBuildDate), kDownloadPathTemplate, status, os,
                               allowedHosts);
    }
    return before.updateAvailable != status->updateAvailable || before.notify != status->notify ||
           before.infoType != status->infoType;
}
