/*
 * Drives ZYQUpdateChecker with a fake transport, a fixed wall clock and in-memory preferences.
 * startCheck begins a check that runs while the process-wide gUpdateCheckBusy flag is set. The
 * tests wait for the flag to clear, then read the stored timestamp and cached result from the
 * product's preferences domain. They cover what each fetch result stores, the 12-hour interval for
 * automatic checks, the off switch, one check per process, cancellation on destruction, and
 * refreshUpdateStatus.
 */
#include "update/UpdateChecker.h"

#include "platform/MemoryPreferencesStore.h"
#include "platform/Platform.h"
#include "presets/Preferences.h"
#include "update/ResultCache.h"
#include "update/UpdatePreferences.h"
#include "update/UpdateProduct.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

namespace {

using namespace std::chrono_literals;

// Fixed current time in seconds since 1970, returned by FakeWallClock. Stored timestamps are
// compared with it exactly.
constexpr double kNow = 1.8e9;
// The fake transport only records this URL, so nothing ever connects to it.
constexpr char kManifestUrl[] = "https://127.0.0.1:1/updates/zyq_updates.json";

// Serves the product at 1.9.4. The other manifest lists only another product.
const std::string kManifestWithProduct =
    R"({"schema":1,"downloadHost":"zyqsonics.example","plugins":{"ZYQ Lumenta":{"major":1,"minor":9,"revision":4}}})";
const std::string kManifestWithoutProduct = R"({"schema":1,"plugins":{"ZYQ Other":{"major":1}}})";

class FakeWallClock : public ZYQWallClock {
public:
    double secondsSince1970() const override { return now; }
    double now = kNow;
};

// A transport that answers from memory, or waits until released or cancelled.
class FakeHttpsClient : public ZYQHttpsClient {
public:
    // Settings read by transfer: the body to serve, a forced 404 failure, and whether to wait at
    // the gate first.
    std::string body = kManifestWithProduct;
    bool fail = false;
    bool block = false;

    int calls() {
        std::lock_guard<std::mutex> guard(mutex_);
        return calls_;
    }
    std::string lastRequest() {
        std::lock_guard<std::mutex> guard(mutex_);
        return lastRequest_;
    }
    // Waits up to 5 seconds for a transfer to reach the gate, and returns false on timeout.
    bool waitUntilBlocked() {
        std::unique_lock<std::mutex> guard(mutex_);
        return changed_.wait_for(guard, 5s, [this] { return blocked_; });
    }
    void release() {
        std::lock_guard<std::mutex> guard(mutex_);
        released_ = true;
        changed_.notify_all();
    }

protected:
    bool transfer(ZYQFetchControl& control, const char* url, char*, size_t limit, int64_t* bodyLength,
                  ZYQHttpFetchStatus* status, int32_t timeoutSeconds, const char* userAgent) override;

private:
    // Attached to the fetch control while a transfer waits, so cancelling the control sets
    // cancelled_ and wakes the waiter.
    class Gate : public ZYQRunningRequest {
    public:
        explicit Gate(FakeHttpsClient& client) : client_(client) {}
        void cancel() override {
            std::lock_guard<std::mutex> guard(client_.mutex_);
            client_.cancelled_ = true;
            client_.changed_.notify_all();
        }

    private:
        FakeHttpsClient& client_;
    };

    // True when released, false when cancelled.
    bool waitAtGate(ZYQFetchControl& control) {
        // The gate lives on this stack frame, so it is detached before returning. released_ and
        // cancelled_ are never reset: once released, every later blocking transfer passes straight
        // through, and if both are set the cancel wins.
        Gate gate(*this);
        if (!control.attach(&gate)) {
            return false;
        }
        bool released;
        {
            std::unique_lock<std::mutex> guard(mutex_);
            blocked_ = true;
            changed_.notify_all();
            changed_.wait(guard, [this] { return released_ || cancelled_; });
            released = !cancelled_;
        }
        control.detach();
        return released;
    }

    // Guards the counters and flags below, and pairs with changed_ for the gate waits.
    std::mutex mutex_;
    std::condition_variable changed_;
    int calls_ = 0;
    std::string lastRequest_;
    bool blocked_ = false;
    bool released_ = false;
    bool cancelled_ = false;
};

bool FakeHttpsClient::transfer(ZYQFetchControl& control, const char* url, char* buffer, size_t limit,
                               int64_t* bodyLength, ZYQHttpFetchStatus* status, int32_t timeoutSeconds,
                               const char* userAgent) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ++calls_;
        // Recorded as "url limit timeout agent". For example, the checker's request ends in "
        // 2097152 10 ZYQsoUpdateCheck/1".
        lastRequest_ = std::string(url) + " " + std::to_string(limit) + " " + std::to_string(timeoutSeconds) + " " +
                       userAgent;
    }
    if (block && !waitAtGate(control)) {
        setFetchFailure(status, 42, "request cancelled");
        return false;
    }
    // A body larger than the limit is reported like the forced failure, as a 404.
    if (fail || body.size() > limit) {
        setFetchFailure(status, 404, "unexpected http status");
        return false;
    }
    std::memcpy(buffer, body.data(), body.size());
    *bodyLength = static_cast<int64_t>(body.size());
    status->ok = true;
    return true;
}

// Polls the process-wide busy flag every millisecond for up to 5 seconds.
bool waitUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (gUpdateCheckBusy.load()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class UpdateCheckerTest : public testing::Test {
protected:
    // Each test must leave no check running, or a worker could outlive the fixture's client and
    // preferences.
    void TearDown() override { ASSERT_TRUE(waitUntilIdle()); }

    // Runs one check to its end.
    void check(bool force) {
        // The checker is destroyed when check returns, after the wait for idle.
        ZYQUpdateChecker checker(client, clock, kManifestUrl);
        checker.startCheck(force);
        ASSERT_TRUE(waitUntilIdle());
    }

    static bool storedTimestamp(double* value) {
        return getPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey, value);
    }
    static std::string storedResult() {
        char text[kUpdateCacheCapacity];
        return getPreferenceString(kProductPreferencesDomain, kUpdateResultKey, text, sizeof text) ? text : "";
    }

    ZYQsonics::MemoryPreferencesProvider preferences;
    ZYQsonics::ScopedPreferences scopedPreferences{&preferences};
    FakeHttpsClient client;
    FakeWallClock clock;
};

TEST_F(UpdateCheckerTest, StoresTheEntryAndTheTimeOfTheCheck) {
    check(false);
    EXPECT_EQ(client.calls(), 1);
    EXPECT_EQ(client.lastRequest(), std::string(kManifestUrl) + " 2097152 10 ZYQsoUpdateCheck/1");
    double timestamp = 0;
    ASSERT_TRUE(storedTimestamp(&timestamp));
    EXPECT_EQ(timestamp, kNow);
    ZYQUpdateManifest cached;
    ASSERT_TRUE(readCachedUpdateManifest(&cached));
    EXPECT_TRUE(cached.valid);
    EXPECT_EQ(cached.revision, 4);
    EXPECT_STREQ(cached.downloadHost, "zyqsonics.example");
}

TEST_F(UpdateCheckerTest, AutomaticChecksRunAtMostEvery12Hours) {
    struct Case {
        double age;  // seconds since the stored check
        bool runs;
    };
    const double unreadable = std::numeric_limits<double>::quiet_NaN();
    // 43199 seconds is one short of 12 hours and does not run, while 43200 does. A future
    // timestamp (age -3600) or a NaN runs, and age 0 does not. Each case overwrites the timestamp
    // first, so an earlier run's write does not carry over.
    for (const Case& c : {Case{43199, false}, Case{43200, true}, Case{-3600, true}, Case{0, false},
                          Case{unreadable, true}}) {
        ASSERT_TRUE(setPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey, kNow - c.age));
        const int before = client.calls();
        check(false);
        EXPECT_EQ(client.calls() - before, c.runs ? 1 : 0) << "age " << c.age;
    }
    const int before = client.calls();
    check(true);
    EXPECT_EQ(client.calls() - before, 1) << "a forced check ignores the interval";
}

TEST_F(UpdateCheckerTest, AutomaticChecksOffStopOnlyTheAutomaticCheck) {
    // With the switch on, only the unforced check is skipped.
    ASSERT_TRUE(setAutomaticUpdateCheckOff(true));
    EXPECT_TRUE(isAutomaticUpdateCheckOff());
    check(false);
    EXPECT_EQ(client.calls(), 0);
    check(true);
    EXPECT_EQ(client.calls(), 1);

    // The switch lives in the maker-wide domain, not in the product's.
    double value;
    EXPECT_FALSE(getPreferenceNumber(kProductPreferencesDomain, kUpdateOffKey, &value));
    ASSERT_TRUE(setAutomaticUpdateCheckOff(false));
    EXPECT_FALSE(isAutomaticUpdateCheckOff());
}

TEST_F(UpdateCheckerTest, WhatEachResultStores) {
    struct Case {
        const char* name;
        std::string body;
        bool fail;
        bool resultKept;    // the previous "updres" stays
        bool resultRemoved;
        bool timestampWritten;
    };
    // A listed product replaces the record, a missing product removes it, and both write the
    // timestamp. A bad schema, malformed JSON or a failed fetch keeps the previous record and
    // writes no timestamp.
    const Case cases[] = {
        {"product listed", kManifestWithProduct, false, false, false, true},
        {"product missing", kManifestWithoutProduct, false, false, true, true},
        {"schema 2", R"({"schema":2,"plugins":{}})", false, true, false, false},
        {"malformed", R"({"schema":1,"plugins":{}} x)", false, true, false, false},
        {"fetch failed", kManifestWithProduct, true, true, false, false},
    };
    // A cached 1.9.1 entry, older than the 1.9.4 served, so a replacement is visible.
    const std::string previous = "u2|1|1|9|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0:|0:|0:|0:|0:";
    for (const Case& c : cases) {
        ASSERT_TRUE(setPreferenceString(kProductPreferencesDomain, kUpdateResultKey, previous.c_str(), 4096));
        ASSERT_TRUE(removePreference(kProductPreferencesDomain, kUpdateTimestampKey));
        client.body = c.body;
        client.fail = c.fail;
        check(true);
        const std::string stored = storedResult();
        if (c.resultKept) {
            EXPECT_EQ(stored, previous) << c.name;
        } else if (c.resultRemoved) {
            EXPECT_EQ(stored, "") << c.name;
        } else {
            EXPECT_NE(stored, previous) << c.name;
            EXPECT_EQ(stored.rfind("u2|1|1|9|4|", 0), 0u) << c.name;
        }
        double timestamp;
        EXPECT_EQ(storedTimestamp(&timestamp), c.timestampWritten) << c.name;
    }
}

TEST_F(UpdateCheckerTest, InvalidUtf8FromTheNetworkIsStoredRepaired) {
    client.body = "{\"schema\":1,\"plugins\":{\"ZYQ Lumenta\":{\"major\":1,\"minor\":9,\"revision\":4,"
                  "\"summary\":\"bad \xFF byte\"}}}";
    // The 0xFF byte arrives inside a manifest string and is cached as '?'.
    check(true);
    ZYQUpdateManifest cached;
    ASSERT_TRUE(readCachedUpdateManifest(&cached));
    EXPECT_STREQ(cached.summary, "bad ? byte");
}

TEST_F(UpdateCheckerTest, OneCheckAtATimeInTheWholeProcess) {
    client.block = true;
    FakeHttpsClient otherClient;
    {
        ZYQUpdateChecker first(client, clock, kManifestUrl);
        ZYQUpdateChecker second(otherClient, clock, kManifestUrl);
        first.startCheck(true);
        ASSERT_TRUE(client.waitUntilBlocked());
        EXPECT_TRUE(gUpdateCheckBusy.load());
        // While the first check blocks, both the second checker and a repeated start on the first
        // are ignored. After release, only one transfer has run on client and none on otherClient.
        second.startCheck(true);
        first.startCheck(true);
        client.release();
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_EQ(client.calls(), 1);
        EXPECT_EQ(otherClient.calls(), 0);

        // Once the first check has ended, the same checker and the other one may check again.
        first.startCheck(true);
        ASSERT_TRUE(waitUntilIdle());
        second.startCheck(true);
        ASSERT_TRUE(waitUntilIdle());
    }
    // The gate stays released, so the later check on client returns at once, giving totals of two
    // and one.
    EXPECT_EQ(client.calls(), 2);
    EXPECT_EQ(otherClient.calls(), 1);
}

TEST_F(UpdateCheckerTest, DestroyingTheOwnerCancelsAndWaitsForTheWorker) {
    client.block = true;
    const auto start = std::chrono::steady_clock::now();
    {
        ZYQUpdateChecker checker(client, clock, kManifestUrl);
        checker.startCheck(true);
        ASSERT_TRUE(client.waitUntilBlocked());
    }
    // Leaving the scope while the transfer waits must cancel it and wait for the worker, so the
    // flag is clear on return and the cancelled fetch stores no timestamp.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(gUpdateCheckBusy.load()) << "the worker has ended when the destructor returns";
    double timestamp;
    EXPECT_FALSE(storedTimestamp(&timestamp));
}

TEST_F(UpdateCheckerTest, RefreshedStatusFollowsTheCacheAndTheSwitch) {
    check(true);  // caches 1.9.4
    ZYQUpdateStatus status{};
    // Returns true only when the status changed, so a second identical call returns false.
    EXPECT_TRUE(refreshUpdateStatus(&status, false));
    EXPECT_TRUE(status.updateAvailable);
    EXPECT_TRUE(status.notify);
    EXPECT_STREQ(status.downloadUrl, "https://zyqsonics.example/ZYQ_Lumenta/OSX/ZYQ_Lumenta_1.9.4_macOS.dmg");
    EXPECT_FALSE(refreshUpdateStatus(&status, false)) << "nothing changed";

    ASSERT_TRUE(setAutomaticUpdateCheckOff(true));
    EXPECT_TRUE(refreshUpdateStatus(&status, false));
    EXPECT_FALSE(status.notify) << "with automatic checks off nothing is shown";
    EXPECT_TRUE(refreshUpdateStatus(&status, true));
    EXPECT_TRUE(status.updateAvailable) << "a forced refresh ignores the switch";

    // A record with another tag does not parse, so a forced refresh reports no update.
    ASSERT_TRUE(setPreferenceString(kProductPreferencesDomain, kUpdateResultKey, "u1|garbage", 4096));
    EXPECT_TRUE(refreshUpdateStatus(&status, true));
    EXPECT_FALSE(status.updateAvailable);
}

}  // namespace
