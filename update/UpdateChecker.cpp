#include "update/UpdateChecker.h"

#include "presets/Preferences.h"
#include "update/CurlHttpsClient.h"
#include "update/ResultCache.h"
#include "update/UpdatePreferences.h"
#include "update/UpdateProduct.h"
#include "update/Utf8Repair.h"

#include <initializer_list>
#include <new>
#include <system_error>

std::atomic<bool> gUpdateCheckBusy{false};

ZYQUpdateChecker::ZYQUpdateChecker()
    : ownedClient_(std::make_unique<ZYQCurlHttpsClient>(defaultUpdateSettings().caFile)),
      client_(*ownedClient_),
      clock_(systemWallClock()),
      manifestUrl_(updateManifestUrl(defaultUpdateSettings())) {}

ZYQUpdateChecker::ZYQUpdateChecker(ZYQHttpsClient& client, const ZYQWallClock& clock, std::string manifestUrl)
    : client_(client), clock_(clock), manifestUrl_(std::move(manifestUrl)) {}

ZYQUpdateChecker::~ZYQUpdateChecker() {
    fetchControl_.cancel();
    if (worker_.joinable()) {
        worker_.join();
    }
    // A request that started between the first cancel and the join's end.
    fetchControl_.cancel();
}

bool ZYQUpdateChecker::isAutomaticCheckDue() const {
    if (isAutomaticUpdateCheckOff()) {
        return false;
    }
    double lastCheck = 0.0;
    if (!getPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey, &lastCheck)) {
        return true;
    }
    const double now = clock_.secondsSince1970();
    // Only a check made less than 12 hours ago holds the next one back; a stored time in the
    // future (the clock was set back) or one that is no number lets the check run.
    const bool recent = lastCheck <= now && now - lastCheck < kUpdateCheckInterval;
    return !recent;
}

void ZYQUpdateChecker::startCheck(bool force) {
    if (!force && !isAutomaticCheckDue()) {
        return;
    }
    if (gUpdateCheckBusy.exchange(true)) {
        return;  // another check runs somewhere in the process
    }
    if (worker_.joinable()) {
        worker_.join();  // an earlier check of this checker, finished since the flag was clear
    }
    try {
        worker_ = std::thread(threadEntry, this);
    } catch (const std::system_error&) {
        gUpdateCheckBusy.exchange(false);
    }
}

void ZYQUpdateChecker::threadEntry(ZYQUpdateChecker* checker) {
    checker->run();
    gUpdateCheckBusy.exchange(false);
}

bool ZYQUpdateChecker::httpsGet(const char* url, char* buffer, size_t limit, int64_t* bodyLength,
                                ZYQHttpFetchStatus* status, int32_t timeoutSeconds, const char* userAgent) {
    return client_.get(fetchControl_, url, buffer, limit, bodyLength, status, timeoutSeconds, userAgent);
}

void ZYQUpdateChecker::run() {
    std::unique_ptr<char[]> body(new (std::nothrow) char[kUpdateBodyLimit + 1]());
    if (!body) {
        return;
    }
    int64_t length = 0;
    ZYQHttpFetchStatus status;
    if (!httpsGet(manifestUrl_.c_str(), body.get(), kUpdateBodyLimit, &length, &status, kUpdateTimeoutSeconds,
                  kUpdateUserAgent)) {
        return;
    }
    storeManifestEntry(body.get(), length);
}

void ZYQUpdateChecker::storeManifestEntry(const char* body, int64_t length) {
    ZYQUpdateManifest manifest{};
    const ZYQManifestParseResult result = parseUpdateManifest(body, length, kUpdateProductName, &manifest);
    if (result == kManifestOk) {
        // The preference store keeps only valid UTF-8; valid text passes unchanged.
        for (char* text : {manifest.downloadHost, manifest.summary, manifest.changelog, manifest.info,
                           manifest.info2}) {
            repairUtf8(text);
        }
        char text[kUpdateCacheCapacity];
        if (formatUpdateManifestCache(&manifest, text, sizeof text)) {
            setPreferenceString(kProductPreferencesDomain, kUpdateResultKey, text, sizeof text);
        }
    } else if (result == kManifestProductMissing) {
        removePreference(kProductPreferencesDomain, kUpdateResultKey);
    } else {
        return;  // malformed or another schema: nothing is stored
    }
    setPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey, clock_.secondsSince1970());
}
