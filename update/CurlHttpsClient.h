// Update check: the HTTPS transport on libcurl. https only, certificate and host name always
// verified, no cookies, no cache, no redirects followed, the body bounded both by the announced
// length and while it arrives. A cancel wakes the transfer at once.
#pragma once

#include "update/HttpsFetch.h"

#include <string>

class ZYQCurlHttpsClient : public ZYQHttpsClient {
public:
    // `caFile`: PEM certificates to trust; empty means the system's store.
    explicit ZYQCurlHttpsClient(std::string caFile);

protected:
    bool transfer(ZYQFetchControl& control, const char* url, char* buffer, size_t limit, int64_t* bodyLength,
                  ZYQHttpFetchStatus* status, int32_t timeoutSeconds, const char* userAgent) override;

private:
    std::string caFile_;
};
