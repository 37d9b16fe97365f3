// Update check: the evaluated update result that the configuration menu and the news panel
// read, and the evaluation of a manifest entry against the running product.
#pragma once

#include "update/OsVersion.h"
#include "update/UpdateManifest.h"
#include "update/UpdateSettings.h"

#include <cstddef>
#include <cstdint>

// The manifest's "infoType" after normalisation.
enum ZYQUpdateInfoType : int32_t {
    kUpdateInfoHidden = -1,
    kUpdateInfoNone = 0,
    kUpdateInfoNews = 1,
    kUpdateInfoEndOfSupport = 2,
    kUpdateInfoSeriousIssue = 3,
    kUpdateInfoOsCompatibility = 4,
    kUpdateInfoLink = 6,
};

constexpr size_t kDownloadUrlCapacity = 1024;

struct ZYQUpdateStatus {
    bool updateAvailable;  // a newer version, or a newer build of this version
    bool osTooOld;         // the running macOS is below the manifest's minimum for Intel Macs
    int32_t infoType;      // ZYQUpdateInfoType
    bool notify;           // there is an update or a notice to show
    char downloadUrl[kDownloadUrlCapacity];  // empty unless an update exists and its host is allowed
};

// Negative values become -1, 0 to 6 stay, 7 and above become 1.
int32_t normalizeUpdateInfoType(int32_t infoType);

// "Oct 28 2026" gives 20261028; anything not of that form gives 0.
int32_t buildDateToNumber(const char* text);

// "https://" + host + "/" + the template with every "{VER}" replaced by "major.minor.revision".
// False, with `out` emptied, when the host is not allowed or the link does not fit.
bool buildDownloadUrl(char* out, size_t capacity, const char* host, const char* pathTemplate, int32_t major,
                      int32_t minor, int32_t revision,
                      const ZYQHostList& allowedHosts = defaultUpdateSettings().downloadHosts);

// Fills `out` from scratch for the running version and build date.
void evaluateUpdateManifest(const ZYQUpdateManifest* manifest, int32_t major, int32_t minor, int32_t revision,
                            int32_t buildDate, const char* pathTemplate, ZYQUpdateStatus* out,
                            const ZYQOsVersionProvider& os = systemOsVersionProvider(),
                            const ZYQHostList& allowedHosts = defaultUpdateSettings().downloadHosts);
