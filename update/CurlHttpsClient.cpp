/*
 * Performs one bounded HTTPS GET with libcurl's multi interface on the calling thread, using fresh
 * handles for every call. configure wires the header and body callbacks to a Collector, which
 * tracks the status, Location headers and the bytes copied into the caller's buffer. runTransfer
 * drives and polls the transfer while watching a cancel flag and a deadline, and finishCompleted
 * turns what was collected into the fetch status. Another thread cancels through the
 * ZYQFetchControl to which transfer attaches a CurlRequest, and the request is detached before its
 * stack frame ends.
 */
#include "update/CurlHttpsClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace {

using Clock = std::chrono::steady_clock;

// The longest single wait between two looks at the cancel flag and the deadline; a cancel
// also wakes the wait at once.
constexpr int kPollMilliseconds = 250;
// The transfer's own timeout fires first; this margin lets it report its own error.
constexpr int kWaitMarginSeconds = 2;

// std::call_once runs the global libcurl setup a single time per process, even when several
// threads fetch at once.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the callbacks learn about the answer while it arrives.
struct Collector {
    // easy lets acceptHeaders query the response; buffer belongs to the caller, and at most limit
    // bytes are written to it.
    CURL* easy;
    char* buffer;
    size_t limit;
    // received may pass limit once, when onBody records the overflowing total just before
    // stopping.
    int64_t received = 0;
    long httpStatus = 0;
    // sawLocation is reset at each status line, so only a Location header in the final block
    // counts toward redirected.
    bool sawLocation = false;
    bool tooBig = false;
    bool redirected = false;
};

bool isRedirectStatus(long code) {
    // Only these codes count as redirects; 300, 304 and 305 are left to the plain 2xx check in
    // finishCompleted.
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// Runs at the end of each header block; the final one decides on redirects and the length.
bool acceptHeaders(Collector& c) {
    long code = 0;
    curl_easy_getinfo(c.easy, CURLINFO_RESPONSE_CODE, &code);
    // 1xx answers such as 100 Continue are followed by another header block, so they set nothing.
    if (code < 200) {
        return true;  // an interim answer; the real one follows
    }
    c.httpStatus = code;
    c.redirected = isRedirectStatus(code) && c.sawLocation;
    // libcurl reports -1 when no length was announced, as with chunked bodies; then only onBody's
    // running check bounds the body.
    curl_off_t announced = -1;
    curl_easy_getinfo(c.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced > static_cast<curl_off_t>(c.limit)) {
        c.tooBig = true;
        // Returning false makes onHeader return 0, which aborts the transfer; tooBig then outranks
        // the resulting transport error in finishCompleted.
        return false;
    }
    return true;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    Collector& c = *static_cast<Collector*>(user);
    const size_t length = size * count;
    // libcurl passes one header line per call, line ending included; an empty line, either CRLF or
    // a bare LF, closes a block.
    if (length >= 5 && std::strncmp(data, "HTTP/", 5) == 0) {
        c.sawLocation = false;
    } else if (length >= 9 && strncasecmp(data, "location:", 9) == 0) {
        c.sawLocation = true;
    } else if ((length == 2 && data[0] == '\r' && data[1] == '\n') || (length == 1 && data[0] == '\n')) {
        if (!acceptHeaders(c)) {
            return 0;  // stops the transfer
        }
    }
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    Collector& c = *static_cast<Collector*>(user);
    const size_t length = size * count;
    const int64_t total = c.received + static_cast<int64_t>(length);
    // With limit 1000, 900 bytes already received and a 200-byte chunk, the total of 1100 exceeds
    // the limit: nothing is copied, received becomes 1100, and returning 0 aborts the transfer.
    if (total > static_cast<int64_t>(c.limit)) {
        c.received = total;
        c.tooBig = true;
        return 0;  // stops the transfer
    }
    // The buffer holds the raw body with no terminating zero.
    std::memcpy(c.buffer + c.received, data, length);
    c.received = total;
    return length;
}

// The transfer as a request that another thread may cancel.
class CurlRequest : public ZYQRunningRequest {
public:
    explicit CurlRequest(CURLM* multi) : multi_(multi) {}
    // May run on another thread: runTransfer sees the atomic flag after its next poll, and
    // curl_multi_wakeup cuts that poll short.
    void cancel() override {
        cancelled_.store(true);
        curl_multi_wakeup(multi_);
    }
    bool isCancelled() const { return cancelled_.load(); }

private:
    CURLM* multi_;
    std::atomic<bool> cancelled_{false};
};

// The three handles live and die together; the destructor removes the easy handle from the multi
// handle before cleaning up either.
struct EasyHandle {
    CURL* easy = curl_easy_init();
    CURLU* url = curl_url();
    CURLM* multi = curl_multi_init();
    ~EasyHandle() {
        if (multi != nullptr && easy != nullptr) {
            curl_multi_remove_handle(multi, easy);
        }
        curl_multi_cleanup(multi);
        curl_easy_cleanup(easy);
        curl_url_cleanup(url);
    }
};

void configure(CURL* easy, CURLU* url, Collector& collector, char* errorText, const std::string& caFile,
               int32_t timeoutSeconds, const char* userAgent) {
    // The URL handle is passed rather than a string, so it must live as long as the easy handle;
    // EasyHandle keeps them together.
    curl_easy_setopt(easy, CURLOPT_CURLU, url);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // With following off, a 3xx answer comes back to acceptHeaders, which marks it as a refused
    // redirect when it carries a Location header.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for its timeouts, which matters when transfers run on
    // threads of a host process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    }
    // The whole-transfer limit and the connect limit use the same seconds; libcurl treats 0 as no
    // limit, which leaves only the wait deadline set in transfer.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(timeoutSeconds));
    if (userAgent != nullptr && userAgent[0] != '\0') {
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent);
    }
    // errorText must hold CURL_ERROR_SIZE bytes; libcurl writes a detailed message there on
    // failure.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &collector);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &collector);
}

enum class Ending { Completed, Cancelled, TimedOut };

// Drives the transfer until it completes, is cancelled or passes the deadline.
Ending runTransfer(CURLM* multi, const CurlRequest& request, Clock::time_point deadline, CURLcode* result) {
    for (;;) {
        int running = 0;
        const CURLMcode performed = curl_multi_perform(multi, &running);
        int queued = 0;
        // The multi handle holds only one easy handle, so the first DONE message carries its
        // result.
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                *result = message->data.result;
                return Ending::Completed;
            }
        }
        if (performed != CURLM_OK) {
            *result = CURLE_FAILED_INIT;
            return Ending::Completed;
        }
        if (request.isCancelled()) {
            return Ending::Cancelled;
        }
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0) {
            return Ending::TimedOut;
        }
        // Waits for socket activity, a wakeup from cancel or the timeout, whichever comes first;
        // with 90 ms left before the deadline it waits at most 90 ms, otherwise at most 250.
        curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::min<long long>(remaining, kPollMilliseconds)),
                        nullptr);
    }
}

// First match wins: too large, redirect, transport error, HTTP status, length.
bool finishCompleted(const Collector& c, CURLcode result, const char* errorText, int64_t* bodyLength,
                     ZYQHttpFetchStatus* status) {
    // httpStatus and the status's bodyLength are filled even on failure; the bodyLength
    // out-parameter is set only on success.
    status->httpStatus = static_cast<int32_t>(c.httpStatus);
    status->bodyLength = c.received;
    // Checked before result, because a size abort from a callback also leaves libcurl with an
    // error code, which would otherwise hide the real reason.
    if (c.tooBig) {
        setFetchFailure(status, kFetchTooLarge, "response larger than the allowed limit");
        return false;
    }
    if (c.redirected) {
        setFetchFailure(status, kFetchRedirectRefused, "redirect refused");
        return false;
    }
    if (result != CURLE_OK) {
        // libcurl's detailed buffer text is preferred; when it is empty, the generic text for the
        // code is used instead.
        setFetchFailure(status, static_cast<int32_t>(result),
                        errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
        return false;
    }
    if (c.httpStatus < 200 || c.httpStatus > 299) {
        setFetchFailure(status, static_cast<int32_t>(c.httpStatus), "unexpected http status");
        return false;
    }
    if (c.received > static_cast<int64_t>(c.limit)) {
        setFetchFailure(status, kFetchTooLarge, "response larger than the allowed limit");
        return false;
    }
    *bodyLength = c.received;
    status->ok = true;
    return true;
}

}  // namespace

ZYQCurlHttpsClient::ZYQCurlHttpsClient(std::string caFile) : caFile_(std::move(caFile)) {}

bool ZYQCurlHttpsClient::transfer(ZYQFetchControl& control, const char* url, char* buffer, size_t limit,
                                  int64_t* bodyLength, ZYQHttpFetchStatus* status, int32_t timeoutSeconds,
                                  const char* userAgent) {
    initialiseCurlOnce();
    EasyHandle handle;
    if (handle.easy == nullptr || handle.url == nullptr || handle.multi == nullptr) {
        setFetchFailure(status, static_cast<int32_t>(CURLE_FAILED_INIT), curl_easy_strerror(CURLE_FAILED_INIT));
        return false;
    }
    if (curl_url_set(handle.url, CURLUPART_URL, url, 0) != CURLUE_OK) {
        setFetchFailure(status, kFetchMalformedUrl, "malformed url");
        return false;
    }
    // The fields after limit keep their defaults, so received starts at 0 and every flag starts
    // false.
    Collector collector{handle.easy, buffer, limit};
    char errorText[CURL_ERROR_SIZE] = {};
    configure(handle.easy, handle.url, collector, errorText, caFile_, timeoutSeconds, userAgent);
    // The handle is added before attach, but nothing is sent until runTransfer first calls
    // curl_multi_perform.
    curl_multi_add_handle(handle.multi, handle.easy);

    CurlRequest request(handle.multi);
    // attach refuses when a cancel has already been requested, so the request ends here without
    // any network activity.
    if (!control.attach(&request)) {
        setFetchFailure(status, kFetchCancelled, "cancelled");
        return false;
    }
    // The deadline is 2 seconds past libcurl's own timeout, so in the usual case libcurl ends the
    // transfer first with its more specific error.
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds + kWaitMarginSeconds);
    CURLcode result = CURLE_OK;
    const Ending ending = runTransfer(handle.multi, request, deadline, &result);
    // Detached before request goes out of scope; the control's lock ensures that a concurrent
    // cancel has finished with the request by the time detach returns.
    control.detach();

    if (ending == Ending::TimedOut) {
        setFetchFailure(status, kFetchTimeout, "timeout, no answer from server");
        return false;
    }
    if (ending == Ending::Cancelled) {
        setFetchFailure(status, static_cast<int32_t>(CURLE_ABORTED_BY_CALLBACK), "request cancelled");
        return false;
    }
    return finishCompleted(collector, result, errorText, bodyLength, status);
}
