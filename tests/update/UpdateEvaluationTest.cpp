/*
 * Checks how a downloaded update manifest is judged against the running version, and how the host,
 * link and build-date checks behave. The evaluation tests build a manifest with entry() and run it
 * through evaluate() as if version 1.9.0 built on kBuildDate were running, then read the resulting
 * ZYQUpdateStatus. FakeMacOs replaces the operating system whenever a minimum OS version is
 * tested. The remaining tests call the URL, date and host helpers directly, using tables of
 * accepted and rejected input.
 */
#include "update/LinkChecks.h"
#include "update/UpdateProduct.h"
#include "update/UpdateStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A host matches an entry when it is equal to it or a dot-separated subdomain of it, ignoring
// case, as the LinkChecks tests below show.
const ZYQHostList kDownloadHosts = {"zyqsonics.example", "zyq-audio.example"};
const ZYQHostList kLinkDomains = {"zyqsonics.example", "videos.example"};
// Passed by evaluate() as the running build date, and expected to equal what buildDateToNumber
// reads from kRunningBuildDate.
const int32_t kBuildDate = 20261028;

// Always says the Mac requirement applies and reports a fixed version, so osTooOld results do not
// depend on the machine running the tests.
class FakeMacOs : public ZYQOsVersionProvider {
public:
    explicit FakeMacOs(ZYQSystemVersion version) : version_(version) {}
    bool macVersionRequirementApplies() const override { return true; }
    ZYQSystemVersion runningVersion() const override { return version_; }

private:
    ZYQSystemVersion version_;
};

// Gives a valid manifest whose host passes the download-host check unless a test replaces it; the
// other fields stay zero, so no minOs requirement is set.
ZYQUpdateManifest entry(int32_t major, int32_t minor, int32_t revision, int32_t buildDate, int32_t infoType = 0) {
    ZYQUpdateManifest m{};
    m.valid = true;
    m.major = major;
    m.minor = minor;
    m.revision = revision;
    m.buildDate = buildDate;
    m.infoType = infoType;
    std::strcpy(m.downloadHost, "dl.zyqsonics.example");
    return m;
}

ZYQUpdateStatus evaluate(const ZYQUpdateManifest& m, const ZYQOsVersionProvider& os = systemOsVersionProvider()) {
    ZYQUpdateStatus status;
    // A 0x55 pattern instead of zeros means any field the evaluation did not write reads as
    // non-zero garbage, so a passing check proves the field was set.
    std::memset(&status, 0x55, sizeof status);  // evaluation starts from scratch
    evaluateUpdateManifest(&m, 1, 9, 0, kBuildDate, kDownloadPathTemplate, &status, os, kDownloadHosts);
    return status;
}

TEST(UpdateEvaluation, ComparesVersionThenBuildDate) {
    struct Case {
        int32_t major, minor, revision, buildDate;
        bool available;
    };
    // Versions compare first, numerically: 1.10.0 beats 1.9.0 even at date 0, and 1.8.9 loses even
    // at 29991231. Only an equal version falls back to the build date, which must be strictly
    // later.
    const Case cases[] = {
        {1, 9, 0, kBuildDate + 1, true}, {1, 9, 0, kBuildDate, false}, {1, 9, 0, kBuildDate - 1, false},
        {1, 8, 9, 29991231, false},      {1, 10, 0, 0, true},          {1, 9, 1, 0, true},
        {2, 0, 0, 0, true},              {0, 99, 99, 29991231, false},
    };
    for (const Case& c : cases) {
        const ZYQUpdateStatus s = evaluate(entry(c.major, c.minor, c.revision, c.buildDate));
        EXPECT_EQ(s.updateAvailable, c.available) << c.major << "." << c.minor << "." << c.revision << " " << c.buildDate;
        EXPECT_EQ(s.notify, c.available);
    }
    ZYQUpdateManifest invalid = entry(9, 0, 0, 0);
    invalid.valid = false;
    EXPECT_FALSE(evaluate(invalid).updateAvailable);
}

TEST(UpdateEvaluation, NormalisesInfoTypeAndSetsNotify) {
    struct Case {
        int32_t infoType;
        bool newer;
        int32_t expectedType;
        bool notify;
    };
    // Type 0 passes through and notifies only when the version is newer. 9 and 7 become 1, while
    // 2, 5 and 6 are kept; all of these notify without a newer version. -1 and -3 give -1 and
    // suppress the notice even when a newer version exists.
    const Case cases[] = {
        {0, false, 0, false}, {0, true, 0, true},   {9, false, 1, true},   {7, false, 1, true},
        {6, false, 6, true},  {5, false, 5, true},  {-3, true, -1, false}, {-1, false, -1, false},
        {2, false, 2, true},
    };
    for (const Case& c : cases) {
        // Minor 10 is newer than the running 1.9.0; minor 9 at date 0 is not.
        const ZYQUpdateStatus s = evaluate(entry(1, c.newer ? 10 : 9, 0, 0, c.infoType));
        EXPECT_EQ(s.infoType, c.expectedType) << c.infoType;
        EXPECT_EQ(s.notify, c.notify) << c.infoType << " newer " << c.newer;
    }
}

TEST(UpdateEvaluation, ComparesTheMacIntelRequirementOverItsOwnComponents) {
    struct Case {
        ZYQOsRequirement requirement;
        ZYQSystemVersion running;
        bool tooOld;
    };
    // The cases show that the middle value sets how many components are compared. With 2, the
    // requirement 10.15.9 is met by 10.15.0; with 3, the requirement 11.0.1 is not met by 11.0.0.
    // A running 0.0.0 is too old, and a requirement whose first field is false is never checked.
    const Case cases[] = {
        {{true, 2, {10, 15, 0}}, {10, 14, 6}, true},  {{true, 2, {10, 15, 0}}, {10, 15, 0}, false},
        {{true, 3, {11, 0, 1}}, {11, 0, 1}, false},   {{true, 3, {11, 0, 1}}, {11, 0, 0}, true},
        {{true, 2, {10, 15, 9}}, {10, 15, 0}, false}, {{true, 2, {10, 15, 0}}, {0, 0, 0}, true},
        {{false, 0, {99, 0, 0}}, {10, 0, 0}, false},
    };
    for (const Case& c : cases) {
        ZYQUpdateManifest m = entry(1, 9, 0, 0);
        m.minOs[kOsMacIntel] = c.requirement;
        const FakeMacOs os(c.running);
        EXPECT_EQ(evaluate(m, os).osTooOld, c.tooOld)
            << c.running.major << "." << c.running.minor << "." << c.running.patch;
    }
    // A requirement stored under kOsMacArm leaves osTooOld false, even at 99.0.0.
    ZYQUpdateManifest arm = entry(1, 9, 0, 0);
    arm.minOs[kOsMacArm] = {true, 2, {99, 0, 0}};
    EXPECT_FALSE(evaluate(arm, FakeMacOs({10, 0, 0})).osTooOld);
}

TEST(UpdateEvaluation, NoMacRequirementAppliesOnThisSystem) {
    // With the default provider, even a 99.0.0 requirement is expected to leave osTooOld false on
    // the test platform.
    ZYQUpdateManifest m = entry(1, 9, 0, 0);
    m.minOs[kOsMacIntel] = {true, 2, {99, 0, 0}};
    EXPECT_FALSE(evaluate(m).osTooOld);
}

TEST(UpdateEvaluation, DownloadLinkOnlyForAnUpdateFromAnAllowedHost) {
    // 1.9.2 is newer than 1.9.0, so the link joins the manifest host and kDownloadPathTemplate
    // with the version filled in; an equal version gets an empty link.
    EXPECT_STREQ(evaluate(entry(1, 9, 2, 0)).downloadUrl,
                 "https://dl.zyqsonics.example/ZYQ_Lumenta/OSX/ZYQ_Lumenta_1.9.2_macOS.dmg");
    EXPECT_STREQ(evaluate(entry(1, 9, 0, 0)).downloadUrl, "");
    // A host outside kDownloadHosts still reports the update, but the link stays empty.
    ZYQUpdateManifest foreign = entry(2, 0, 0, 0);
    std::strcpy(foreign.downloadHost, "dl.elsewhere.example");
    const ZYQUpdateStatus s = evaluate(foreign);
    EXPECT_TRUE(s.updateAvailable);
    EXPECT_STREQ(s.downloadUrl, "");
}

TEST(BuildDownloadUrl, ReplacesEveryPlaceholderAndFailsWhenTooLong) {
    char out[128];
    EXPECT_TRUE(buildDownloadUrl(out, sizeof out, "zyq-audio.example", "a/{VER}/b_{VER}.dmg", 3, 10, 12,
                                 kDownloadHosts));
    EXPECT_STREQ(out, "https://zyq-audio.example/a/3.10.12/b_3.10.12.dmg");

    const std::string expected = "https://zyq-audio.example/x";
    // The buffer must hold the URL plus its terminator: a size one byte smaller fails and leaves
    // an empty string instead of a cut URL.
    EXPECT_TRUE(buildDownloadUrl(out, expected.size() + 1, "zyq-audio.example", "x", 1, 0, 0, kDownloadHosts));
    EXPECT_FALSE(buildDownloadUrl(out, expected.size(), "zyq-audio.example", "x", 1, 0, 0, kDownloadHosts));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(buildDownloadUrl(out, sizeof out, "zyq-audio.example", "", 1, 0, 0, kDownloadHosts));
    EXPECT_FALSE(buildDownloadUrl(out, sizeof out, "evil.example", "x", 1, 0, 0, kDownloadHosts));
    EXPECT_STREQ(out, "");
}

TEST(BuildDateToNumber, ReadsTheCompilerDateForm) {
    struct Case {
        const char* text;
        int32_t number;
    };
    // The form is a three-letter month matched case-sensitively, a day from 1 to 31 padded by a
    // space or zero, and a four-digit year. For example, "Jan  5 2026" gives 20260105. Any other
    // text gives 0, as do the year 1999, three- or five-digit years and stray letters.
    const Case cases[] = {
        {"Oct 28 2026", 20261028}, {"Jan  5 2026", 20260105}, {"Dec 31 2099", 20991231}, {"Feb 01 2000", 20000201},
        {"oct 28 2026", 0},        {"Oct 32 2026", 0},        {"Oct  0 2026", 0},        {"Oct 28 1999", 0},
        {"Oct 28 202", 0},         {"Oct 28 20266", 0},       {"Oct 2x 2026", 0},        {"Oct 28 2o26", 0},
        {"Xyz 28 2026", 0},        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(buildDateToNumber(c.text), c.number) << '"' << c.text << '"';
    }
    EXPECT_EQ(buildDateToNumber(nullptr), 0);
    EXPECT_EQ(buildDateToNumber(kRunningBuildDate), 20261028);
}

TEST(LinkChecks, DownloadHosts) {
    struct Case {
        const char* host;
        bool allowed;
    };
    // Matching needs a whole-label boundary, so evilzyqsonics.example fails. Empty labels, a
    // leading or trailing '-', ports, underscores and user info are refused.
    const Case cases[] = {
        {"zyqsonics.example", true},       {"dl.zyqsonics.example", true},  {"DL.ZyqSonics.Example", true},
        {"zyq-audio.example", true},       {"a.b.zyq-audio.example", true}, {"evilzyqsonics.example", false},
        {"zyqsonics.example.evil", false}, {"-zyqsonics.example", false},   {"zyqsonics.example-", false},
        {".zyqsonics.example", false},     {"zyqsonics.example.", false},   {"a..zyqsonics.example", false},
        {"zyqsonics.example:443", false},  {"dl_1.zyqsonics.example", false}, {"", false},
        {"user@zyqsonics.example", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAllowedDownloadHost(c.host, kDownloadHosts), c.allowed) << c.host;
    }
    EXPECT_FALSE(isAllowedDownloadHost(nullptr, kDownloadHosts));
    // A 250-character first label is refused even though all of its characters are allowed.
    EXPECT_FALSE(isAllowedDownloadHost((std::string(250, 'a') + ".zyqsonics.example").c_str(), kDownloadHosts));
}

TEST(LinkChecks, Links) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://zyqsonics.example", true},
        {"https://zyqsonics.example/news?id=3#top", true},
        {"https://www.videos.example/watch?v=a_b-c~d", true},
        {"https://WWW.Videos.Example/x", true},
        {"https://zyqsonics.example?x=1", true},
        {"http://zyqsonics.example/", false},
        {"https://", false},
        {"HTTPS://zyqsonics.example/", false},
        {"https://user@zyqsonics.example/", false},
        {"https://zyqsonics.example:8443/", false},
        {"https://zyqsonics.example/a b", false},
        {"https://zyqsonics.example/<script>", false},
        {"https://evil.example/zyqsonics.example", false},
        {"https://zyqsonics.example.evil.example/", false},
        {"https://-zyqsonics.example/", false},
        {"https://a..zyqsonics.example/", false},
        {"https://zyq%73onics.example/", false},  // host characters: letters, digits, '-' and '.'
        {"https://x!.zyqsonics.example/", false},
        {"https:///zyqsonics.example", false},
        {"https://zyqsonics.example/" + std::string(256 - 26, 'a'), true},
        {"https://zyqsonics.example/" + std::string(257 - 26, 'a'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAllowedLinkUrl(c.url.c_str(), kLinkDomains), c.allowed) << c.url;
    }
    EXPECT_FALSE(isAllowedLinkUrl(nullptr, kLinkDomains));
}

TEST(LinkChecks, EndsWithIgnoreCase) {
    // An empty suffix matches anything, a suffix longer than the string never matches, and a null
    // string gives false.
    EXPECT_TRUE(endsWithIgnoreCase("Host.EXAMPLE", ".example"));
    EXPECT_TRUE(endsWithIgnoreCase("abc", ""));
    EXPECT_FALSE(endsWithIgnoreCase("le", "example"));
    EXPECT_FALSE(endsWithIgnoreCase(nullptr, "x"));
}

TEST(LinkChecks, ShippedListsNameOnlyTheMakersReservedDomain) {
    const ZYQUpdateSettings& shipped = defaultUpdateSettings();
    EXPECT_EQ(shipped.downloadHosts.size(), 2u);
    EXPECT_EQ(shipped.linkDomains.size(), 12u);
    for (const ZYQHostList* list : {&shipped.downloadHosts, &shipped.linkDomains}) {
        for (const std::string& host : *list) {
            EXPECT_TRUE(endsWithIgnoreCase(host.c_str(), "zyqsonics.example")) << host;
        }
    }
    EXPECT_EQ(updateManifestUrl(shipped), "https://updates.zyqsonics.example/updates/zyq_updates.json");
    // Called without a list, the check is expected to accept a subdomain of the shipped domain.
    EXPECT_TRUE(isAllowedLinkUrl("https://forum.zyqsonics.example/t/1"));
}

}  // namespace
