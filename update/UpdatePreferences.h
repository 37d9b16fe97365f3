// Update check: the update state in the preferences ("updoff" in the maker-wide domain,
// "updts" and "updres" in the product domain) and the status evaluated from it.
#pragma once

#include "update/OsVersion.h"
#include "update/UpdateManifest.h"
#include "update/UpdateSettings.h"
#include "update/UpdateStatus.h"

constexpr char kUpdateOffKey[] = "updoff";
constexpr char kUpdateTimestampKey[] = "updts";
constexpr char kUpdateResultKey[] = "updres";

// "updoff" present: automatic checks are off for all of the maker's plug-ins.
bool isAutomaticUpdateCheckOff();
// Off stores "updoff" = 1.0, on removes it; true when the write or removal was synchronised.
bool setAutomaticUpdateCheckOff(bool off);

// Reads and parses the cached manifest entry; false (with `out` zeroed) when there is none or
// it cannot be read.
bool readCachedUpdateManifest(ZYQUpdateManifest* out);

// Rebuilds `status` from the cached entry for the running product. Unless `force`, automatic
// checks switched off leave it clear. Returns whether updateAvailable, notify or infoType
// changed.
bool refreshUpdateStatus(ZYQUpdateStatus* status, bool force,
                         const ZYQOsVersionProvider& os = systemOsVersionProvider(),
                         const ZYQHostList& allowedHosts = defaultUpdateSettings().downloadHosts);
