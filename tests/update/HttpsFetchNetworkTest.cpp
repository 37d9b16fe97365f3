/*
 * Exercises the curl-based HTTPS client and the update checker against a real local HTTPS server
 * that each suite starts once and stops at its end. Every fetch goes through fetchWith, which
 * gives the client a fresh fetch control and a zeroed buffer, and copies the body out only on
 * success. The tests check what the client reports (ok flag, HTTP status, error code and message)
 * for good documents, refused URLs, size limits, certificate and host checks, timeouts and
 * cancellation. The checker tests use in-memory preferences and wait on the process-wide busy
 * flag.
 */
#include "HttpsTestServer.h"

#include "update/CurlHttpsClient.h"
#include "update/UpdateChecker.h"
#include "update/UpdatePreferences.h"

#include "platform/MemoryPreferencesStore.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using update_test::TestServer;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Default body limit in bytes. The checker tests expect the checker to ask for this same limit,
// and the oversize cases below send one byte more.
constexpr size_t kLimit = 2097152;

// Set by SetUpTestSuite before any fixture is built, because each fixture's client member reads
// the certificate when it is constructed.
TestServer* gServer = nullptr;

class HttpsFetchTest : public testing::Test {
protected:
    // Runs once per suite, so CheckerNetworkTest, which inherits it, starts and stops its own
    // server.
    static void SetUpTestSuite() {
        gServer = new TestServer;
        ASSERT_TRUE(gServer->start()) << "the test server did not start";
    }
    static void TearDownTestSuite() {
        gServer->stop();
        delete gServer;
        gServer = nullptr;
    }

    // Holds what one fetch gave back; length and body only matter when ok is true, and failures
    // are expected to leave length at 0.
    struct Outcome {
        bool ok;
        ZYQHttpFetchStatus status;
        int64_t length;
        std::string body;
    };

    Outcome fetch(const std::string& url, size_t limit = kLimit, int32_t timeout = 10) {
        return fetchWith(client, url, limit, timeout);
    }

    // The zero-filled buffer is one byte longer than the limit handed to get. Each call uses its
    // own control, so a cancel never carries over to another fetch.
    Outcome fetchWith(ZYQHttpsClient& transport, const std::string& url, size_t limit = kLimit, int32_t timeout = 10) {
        ZYQFetchControl control;
        std::vector<char> buffer(limit + 1, 0);
        Outcome o{};
        o.ok = transport.get(control, url.c_str(), buffer.data(), limit, &o.length, &o.status, timeout,
                             "ZYQsoUpdateCheck/1");
        if (o.ok) {
            // Copies exactly the reported length, so the zeroed tail of the buffer never reaches
            // the body.
            o.body.assign(buffer.data(), static_cast<size_t>(o.length));
        }
        return o;
    }

    // Trusts the certificate of the running TestServer.
    ZYQCurlHttpsClient client{gServer->certificate()};
};

TEST_F(HttpsFetchTest, FetchesADocument) {
    const Outcome o = fetch(gServer->url("/good"));
    ASSERT_TRUE(o.ok) << o.status.message;
    EXPECT_TRUE(o.status.ok);
    EXPECT_EQ(o.status.httpStatus, 200);
    EXPECT_EQ(o.status.errorCode, 0);
    EXPECT_STREQ(o.status.message, "no errors");
    EXPECT_EQ(o.length, static_cast<int64_t>(o.body.size()));
    // rfind with position 0 is a starts-with test: the body must begin with the schema-1 opening.
    EXPECT_EQ(o.body.rfind("{\"schema\":1", 0), 0u);
    // The expected body is the user agent passed in fetchWith, so this checks that the string
    // reaches the server.
    EXPECT_EQ(fetch(gServer->url("/agent")).body, "ZYQsoUpdateCheck/1");
}

TEST_F(HttpsFetchTest, Failures) {
    struct Case {
        const char* path;
        int32_t errorCode;
        const char* message;
        int32_t httpStatus;
    };
    // A refused redirect and an HTTP error keep the server's status. The three oversize cases send
    // 2097153 bytes, one over kLimit, framed differently, and all must end with -8 and length 0.
    const Case cases[] = {
        {"/redirect", -9, "redirect refused", 301},
        {"/notfound", 404, "unexpected http status", 404},
        {"/exact?n=2097153", -8, "response larger than the allowed limit", 200},
        {"/announced?n=2097153", -8, "response larger than the allowed limit", 200},
        {"/chunked-stall?n=2097153", -8, "response larger than the allowed limit", 200},
    };
    for (const Case& c : cases) {
        // An oversize body must be refused as soon as the limit is passed, so each case has to
        // finish within 3 seconds.
        const auto start = Clock::now();
        const Outcome o = fetch(gServer->url(c.path));
        EXPECT_FALSE(o.ok) << c.path;
        EXPECT_FALSE(o.status.ok) << c.path;
        EXPECT_EQ(o.status.errorCode, c.errorCode) << c.path;
        EXPECT_STREQ(o.status.message, c.message) << c.path;
        EXPECT_EQ(o.status.httpStatus, c.httpStatus) << c.path;
        EXPECT_EQ(o.length, 0) << c.path;
        EXPECT_LT(Clock::now() - start, 3s) << c.path << " must not wait for the rest of the body";
    }
    // A refused 404 still reports the length of its body in the status, here 8 bytes.
    EXPECT_EQ(fetch(gServer->url("/notfound")).status.bodyLength, 8);
}

TEST_F(HttpsFetchTest, BodiesUpToTheLimitAreAccepted) {
    // Boundaries that must succeed: exactly kLimit bytes with and without chunking, a body with no
    // announced length, and an empty body.
    for (const char* path : {"/exact?n=2097152", "/chunked?n=2097152", "/nolength?n=1000", "/exact?n=0"}) {
        const Outcome o = fetch(gServer->url(path));
        EXPECT_TRUE(o.ok) << path << ": " << o.status.message;
    }
    EXPECT_EQ(fetch(gServer->url("/exact?n=2097152")).length, 2097152);
    // With a limit of 100, a 100-byte chunked body fits and 101 bytes fails with the oversize code
    // -8.
    EXPECT_EQ(fetch(gServer->url("/chunked?n=100"), 100).length, 100);
    EXPECT_EQ(fetch(gServer->url("/chunked?n=101"), 100).status.errorCode, -8);
}

TEST_F(HttpsFetchTest, RefusedBeforeAnyConnection) {
    // A plain listener: a refused URL must not even connect to it.
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    // sin_port stays 0, so bind lets the kernel choose a free port, and getsockname then reads it
    // back into address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string hostPort = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    struct Case {
        std::string url;
        int32_t errorCode;
        const char* message;
    };
    // An upper-case scheme is refused just like plain http, and a port followed by extra colons is
    // malformed. None of these may open a connection to the listener.
    const Case cases[] = {
        {"http://" + hostPort + "/", -2, "https required (App Transport Security blocks plain http)"},
        {"HTTPS://" + hostPort + "/", -2, "https required (App Transport Security blocks plain http)"},
        {"", -1, "empty url"},
        {"https://" + hostPort + ":x:/", -3, "malformed url"},
    };
    for (const Case& c : cases) {
        const Outcome o = fetch(c.url);
        EXPECT_FALSE(o.ok) << c.url;
        EXPECT_EQ(o.status.errorCode, c.errorCode) << c.url;
        EXPECT_STREQ(o.status.message, c.message) << c.url;
    }
    // The listener is non-blocking, so accept returns at once and fails when no connection is
    // queued.
    EXPECT_LT(accept(listener, nullptr, nullptr), 0) << "no connection was made";
    close(listener);

    // A null output buffer fails, and the length is still reset from 7 to 0.
    ZYQFetchControl control;
    ZYQHttpFetchStatus status;
    int64_t length = 7;
    EXPECT_FALSE(client.get(control, gServer->url("/good").c_str(), nullptr, 10, &length, &status, 10, ""));
    EXPECT_STREQ(status.message, "no output buffer");
    EXPECT_EQ(length, 0);
    // A control cancelled before the call makes the next get fail with -7 and the message
    // "cancelled".
    control.cancel();
    char buffer[16];
    EXPECT_FALSE(client.get(control, gServer->url("/good").c_str(), buffer, sizeof buffer, &length, &status, 10, ""));
    EXPECT_EQ(status.errorCode, -7);
    EXPECT_STREQ(status.message, "cancelled");
}

TEST_F(HttpsFetchTest, CertificateAndHostAreAlwaysVerified) {
    // Built with an empty certificate string, the client does not accept the test server. The
    // failure carries a positive code from the transport, not one of the client's negative refusal
    // codes.
    ZYQCurlHttpsClient systemStore("");
    const Outcome unknownAuthority = fetchWith(systemStore, gServer->url("/good"));
    EXPECT_FALSE(unknownAuthority.ok);
    EXPECT_GT(unknownAuthority.status.errorCode, 0) << unknownAuthority.status.message;

    // The certificate names 127.0.0.1 only.
    std::string otherName = gServer->url("/good");
    otherName.replace(otherName.find("127.0.0.1"), 9, "localhost");
    const Outcome wrongHost = fetch(otherName);
    EXPECT_FALSE(wrongHost.ok);
    EXPECT_GT(wrongHost.status.errorCode, 0) << wrongHost.status.message;
}

TEST_F(HttpsFetchTest, ASilentServerEndsWithTheTransportTimeout) {
    const auto start = Clock::now();
    // With a one-second timeout and a server that never answers, the fetch must end on the
    // transport's timeout well before 4 seconds.
    const Outcome o = fetch(gServer->url("/silent"), kLimit, 1);
    EXPECT_FALSE(o.ok);
    EXPECT_GT(o.status.errorCode, 0) << o.status.message;  // the transport's own timeout
    EXPECT_LT(Clock::now() - start, 4s);
}

TEST_F(HttpsFetchTest, ACancelFromAnotherThreadEndsTheWaitAtOnce) {
    ZYQFetchControl control;
    std::vector<char> buffer(kLimit + 1);
    ZYQHttpFetchStatus status{};
    int64_t length = 0;
    Clock::time_point ended;
    // The worker runs the fetch. ended is written there and read only after join, which orders the
    // two.
    std::thread worker([&] {
        client.get(control, gServer->url("/silent").c_str(), buffer.data(), kLimit, &length, &status, 10, "");
        ended = Clock::now();
    });
    // Gives the request time to reach its wait before the cancel arrives.
    std::this_thread::sleep_for(300ms);
    const auto cancelled = Clock::now();
    control.cancel();
    worker.join();
    EXPECT_LT(ended - cancelled, 1s);
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.errorCode, 0);
}

class CheckerNetworkTest : public HttpsFetchTest {
protected:
    // Each checker test gets its own in-memory preferences, scoped to the fixture's lifetime.
    ZYQsonics::MemoryPreferencesProvider preferences;
    ZYQsonics::ScopedPreferences scopedPreferences{&preferences};
};

TEST_F(CheckerNetworkTest, ACheckCachesTheManifestEntry) {
    {
        ZYQUpdateChecker checker(client, systemWallClock(), gServer->url("/updates/zyq_updates.json"));
        checker.startCheck(true);
        const auto deadline = Clock::now() + 10s;
        while (gUpdateCheckBusy.load() && Clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
    }
    ZYQUpdateManifest cached;
    ASSERT_TRUE(readCachedUpdateManifest(&cached));
    EXPECT_EQ(cached.revision, 7);
    EXPECT_STREQ(cached.summary, "Fixes");
}

TEST_F(CheckerNetworkTest, DeletingTheOwnerDuringACheckReturnsPromptly) {
    const auto start = Clock::now();
    {
        // The silent path keeps the check waiting when the scope ends after 300 ms. Destroying the
        // checker must cancel it, so the whole test stays under 1.3 seconds and the busy flag is
        // clear.
        ZYQUpdateChecker checker(client, systemWallClock(), gServer->url("/silent"));
        checker.startCheck(true);
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_LT(Clock::now() - start, 1300ms);
    EXPECT_FALSE(gUpdateCheckBusy.load());
}

}  // namespace
