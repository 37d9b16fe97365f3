// Update check: the background check of the maker's update manifest. At most once every 12
// hours (unless automatic checks are off) or at once when forced, a worker thread fetches the
// manifest, reads this product's entry and caches it in the preferences with the time of the
// check. One check runs in the whole process at a time.
#pragma once

#include "update/HttpsFetch.h"
#include "update/UpdateSettings.h"
#include "update/WallClock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// Set from the moment a check is accepted until its worker has finished.
extern std::atomic<bool> gUpdateCheckBusy;

constexpr double kUpdateCheckInterval = 43200.0;  // seconds

class ZYQUpdateChecker {
public:
    // The shipped settings: the maker's manifest host, the system's certificate store, the
    // system clock.
    ZYQUpdateChecker();
    // Injected transport, clock and manifest URL; `client` and `clock` must outlive the checker.
    ZYQUpdateChecker(ZYQHttpsClient& client, const ZYQWallClock& clock, std::string manifestUrl);
    // Cancels a running request and waits for the worker.
    ~ZYQUpdateChecker();

    ZYQUpdateChecker(const ZYQUpdateChecker&) = delete;
    ZYQUpdateChecker& operator=(const ZYQUpdateChecker&) = delete;

    // Called on the main thread: force false when an editor opens, true for "Check now".
    void startCheck(bool force);

    // The worker's body and its thread entry (which clears gUpdateCheckBusy afterwards).
    void run();
    static void threadEntry(ZYQUpdateChecker* checker);

    // One bounded GET through the checker's transport, cancellable by the destructor.
    bool httpsGet(const char* url, char* buffer, size_t limit, int64_t* bodyLength, ZYQHttpFetchStatus* status,
                  int32_t timeoutSeconds, const char* userAgent);

private:
    bool isAutomaticCheckDue() const;
    void storeManifestEntry(const char* body, int64_t length);

    std::thread worker_;
    ZYQFetchControl fetchControl_;  // the lock, the cancel flag and the running request
    std::unique_ptr<ZYQHttpsClient> ownedClient_;
    ZYQHttpsClient& client_;
    const ZYQWallClock& clock_;
    const std::string manifestUrl_;
};
