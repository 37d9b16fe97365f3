// Update check: one bounded HTTPS GET into a caller's buffer, cancellable from another thread,
// with its outcome as a status record (a numeric code and a fixed English message).
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

constexpr size_t kFetchMessageCapacity = 256;

struct ZYQHttpFetchStatus {
    bool ok;
    int32_t httpStatus;  // the answer's status code once one arrived
    int64_t bodyLength;  // body bytes received once the request completed, else -1
    int32_t errorCode;   // 0, one of the kFetch codes, the transport's own code or the HTTP status
    char message[kFetchMessageCapacity];
};

enum ZYQFetchErrorCode : int32_t {
    kFetchNoBuffer = -1,  // also an empty URL
    kFetchHttpsRequired = -2,
    kFetchMalformedUrl = -3,
    kFetchTimeout = -5,
    kFetchCancelled = -7,
    kFetchTooLarge = -8,
    kFetchRedirectRefused = -9,
};

// Sets ok false, the code and the message (cut to 255 bytes).
void setFetchFailure(ZYQHttpFetchStatus* status, int32_t errorCode, const char* message);

// A transfer in progress that another thread may stop. cancel() must return at once.
class ZYQRunningRequest {
public:
    virtual ~ZYQRunningRequest() = default;
    virtual void cancel() = 0;
};

// The owner's cancel flag and the running request, under one lock that is held only for the
// short checks and stores, never while a transfer waits.
class ZYQFetchControl {
public:
    // Stores `request` as the running one; false (and nothing stored) once cancel was requested.
    bool attach(ZYQRunningRequest* request);
    void detach();
    bool isCancelRequested();
    // Sets the cancel flag for good and cancels the running request, if any.
    void cancel();

private:
    std::mutex lock_;
    bool cancelRequested_ = false;
    ZYQRunningRequest* currentRequest_ = nullptr;
};

// The transport of the update check. get() makes the checks every transport shares and hands
// the request to transfer().
class ZYQHttpsClient {
public:
    virtual ~ZYQHttpsClient() = default;

    // Fetches `url` into `buffer` (at most `limit` bytes). True, with `*bodyLength` set, when the
    // body was copied; false with the reason in `status` otherwise.
    bool get(ZYQFetchControl& control, const char* url, char* buffer, size_t limit, int64_t* bodyLength,
             ZYQHttpFetchStatus* status, int32_t timeoutSeconds, const char* userAgent);

protected:
    // Called with a usable buffer, a non-empty "https://" URL and no cancel requested yet. Must
    // attach a running request to `control` for its wait and detach it before returning.
    virtual bool transfer(ZYQFetchControl& control, const char* url, char* buffer, size_t limit,
                          int64_t* bodyLength, ZYQHttpFetchStatus* status, int32_t timeoutSeconds,
                          const char* userAgent) = 0;
};
