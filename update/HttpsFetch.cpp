/*
 * Front end of a fetch, and the coordination of its cancel. get replaces missing status and length
 * outputs with locals and resets the status. It then rejects a missing buffer, an empty or
 * non-https URL and an earlier cancel, and only after that calls the transport's transfer.
 * ZYQFetchControl guards its cancel flag and running request with one mutex, so a cancel either
 * arrives before attach, which then refuses, or reaches the attached request.
 */
#include "update/HttpsFetch.h"

#include <cstring>

namespace {

constexpr char kHttpsPrefix[] = "https://";

void resetStatus(ZYQHttpFetchStatus* status) {
    status->ok = false;
    status->httpStatus = 0;
    status->bodyLength = -1;
    status->errorCode = 0;
    std::strcpy(status->message, "no errors");
}

}  // namespace

void setFetchFailure(ZYQHttpFetchStatus* status, int32_t errorCode, const char* message) {
    status->ok = false;
    status->errorCode = errorCode;
    // strncpy leaves the result unterminated when the message is truncated, so the last byte is
    // zeroed by hand; a null message gives an empty string. httpStatus and bodyLength are left as
    // they are.
    std::strncpy(status->message, message != nullptr ? message : "", kFetchMessageCapacity - 1);
    status->message[kFetchMessageCapacity - 1] = '\0';
}

bool ZYQFetchControl::attach(ZYQRunningRequest* request) {
    std::lock_guard<std::mutex> guard(lock_);
    // Nothing here clears cancelRequested_, so once cancelled, a control refuses every later
    // attach.
    if (cancelRequested_) {
        return false;
    }
    currentRequest_ = request;
    return true;
}

void ZYQFetchControl::detach() {
    std::lock_guard<std::mutex> guard(lock_);
    currentRequest_ = nullptr;
}

bool ZYQFetchControl::isCancelRequested() {
    std::lock_guard<std::mutex> guard(lock_);
    return cancelRequested_;
}

void ZYQFetchControl::cancel() {
    std::lock_guard<std::mutex> guard(lock_);
    cancelRequested_ = true;
    if (currentRequest_ != nullptr) {
        // Called under the lock, so detach cannot return while the request is still being
        // cancelled.
        currentRequest_->cancel();
        currentRequest_ = nullptr;
    }
}

bool ZYQHttpsClient::get(ZYQFetchControl& control, const char* url, char* buffer, size_t limit,
                         int64_t* bodyLength, ZYQHttpFetchStatus* status, int32_t timeoutSeconds,
                         const char* userAgent) {
    ZYQHttpFetchStatus ignored;
    if (status == nullptr) {
        status = &ignored;
    }
    resetStatus(status);
    int64_t ignoredLength = 0;
    if (bodyLength == nullptr) {
        bodyLength = &ignoredLength;
    }
    *bodyLength = 0;
    if (buffer == nullptr || limit == 0) {
        setFetchFailure(status, kFetchNoBuffer, "no output buffer");
        return false;
    }
    if (url == nullptr || url[0] == '\0') {
        setFetchFailure(status, kFetchNoBuffer, "empty url");
        return false;
    }
    if (std::strncmp(url, kHttpsPrefix, sizeof kHttpsPrefix - 1) != 0) {
        setFetchFailure(status, kFetchHttpsRequired, "https required (App Transport Security blocks plain http)");
        return false;
    }
    if (control.isCancelRequested()) {
        setFetchFailure(status, kFetchCancelled, "cancelled");
        return false;
    }
    return transfer(control, url, buffer, limit, bodyLength, status, timeoutSeconds, userAgent);
}
