/*
 * Turns a manifest entry into the status the editors show: the entry's version and build date are
 * compared with the running product's, the notice type is normalised, the Intel-Mac minimum system
 * version is checked and, when an update exists, the installer link is assembled.
 * evaluateUpdateManifest drives the helpers. buildDateToNumber gives the yyyymmdd number that the
 * build-date comparison needs. buildDownloadUrl joins an allowed host and the path template
 * through the bounded appenders, so a link that fails leaves the buffer empty.
 */
#include "update/LinkChecks.h"
#include "update/UpdateStatus.h"

#include <cstdio>
#include <cstring>

namespace {

// The token replaced in path templates; its length leaves out the array's terminator.
constexpr char kVersionPlaceholder[] = "{VER}";
constexpr size_t kVersionPlaceholderLength = sizeof kVersionPlaceholder - 1;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only the first three characters are compared, so "Octx" also gives 10. 0 means no month, and the
// caller must pass at least three readable characters.
int32_t monthNumber(const char* text) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int32_t i = 0; i < 12; ++i) {
        if (std::strncmp(text, kMonths[i], 3) == 0) {
            return i + 1;
        }
    }
    return 0;
}

// Appends a piece when it and a terminator fit; the output stays terminated.
bool appendText(char* out, size_t capacity, size_t* position, const char* piece, size_t length) {
    // Needs room for the piece plus the terminator; a refusal writes nothing and leaves the
    // position unchanged.
    if (*position + length + 1 > capacity) {
        return false;
    }
    std::memcpy(out + *position, piece, length);
    *position += length;
    out[*position] = '\0';
    return true;
}

bool appendTemplate(char* out, size_t capacity, size_t* position, const char* pathTemplate, const char* version) {
    const char* rest = pathTemplate;
    // Each occurrence is replaced in turn: template "a/{VER}/b_{VER}.dmg" with "1.9.0" gives
    // "a/1.9.0/b_1.9.0.dmg". Text after the last token, or a template without one, is copied by
    // the final append.
    while (const char* placeholder = std::strstr(rest, kVersionPlaceholder)) {
        if (!appendText(out, capacity, position, rest, static_cast<size_t>(placeholder - rest)) ||
            !appendText(out, capacity, position, version, std::strlen(version))) {
            return false;
        }
        rest = placeholder + kVersionPlaceholderLength;
    }
    return appendText(out, capacity, position, rest, std::strlen(rest));
}

// Compares major, minor and revision in that order; the build date decides only when all three
// match. Manifest 1.9.0 dated 20261101 against running 1.9.0 dated 20261028 is newer, while a
// manifest build date of 0 never is.
bool isNewer(const ZYQUpdateManifest& m, int32_t major, int32_t minor, int32_t revision, int32_t buildDate) {
    if (m.major != major) {
        return m.major > major;
    }
    if (m.minor != minor) {
        return m.minor > minor;
    }
    if (m.revision != revision) {
        return m.revision > revision;
    }
    return m.buildDate > buildDate;
}

// Compares over the requirement's own count of components, major first.
bool isBelowRequirement(const ZYQSystemVersion& running, const ZYQOsRequirement& requirement) {
    // Running 10.15.7 against the two-component requirement 10.15 compares only 10 and 15, finds
    // them equal and reports not below. A count above 3 is capped at 3.
    const int32_t version[3] = {running.major, running.minor, running.patch};
    for (int32_t i = 0; i < requirement.count && i < 3; ++i) {
        if (version[i] != requirement.values[i]) {
            return version[i] < requirement.values[i];
        }
    }
    return false;
}

}  // namespace

// Values 0 to 6 pass through even where the enum has no name for them, such as 5.
int32_t normalizeUpdateInfoType(int32_t infoType) {
    if (infoType < 0) {
        return kUpdateInfoHidden;
    }
    return infoType <= 6 ? infoType : kUpdateInfoNews;
}

// Expects the 11-character form "Mmm dd yyyy", where a one-digit day has a leading space ("Oct  5
// 2026"). The characters at 3 and 6 are taken as separators without being read.
int32_t buildDateToNumber(const char* text) {
    if (text == nullptr || std::strlen(text) != 11) {
        return 0;
    }
    const int32_t month = monthNumber(text);
    if (month == 0 || !(isDigit(text[4]) || text[4] == ' ') || !isDigit(text[5])) {
        return 0;
    }
    // A leading space counts as a tens digit of 0: " 5" gives 5 and "28" gives 28.
    const int32_t day = (text[4] == ' ' ? 0 : (text[4] - '0') * 10) + (text[5] - '0');
    int32_t year = 0;
    for (int i = 7; i < 11; ++i) {
        if (!isDigit(text[i])) {
            return 0;
        }
        year = year * 10 + (text[i] - '0');
    }
    // Refuses day 0, days above 31 and years before 2000. The day is not checked against its
    // month, so "Feb 31 2026" gives 20260231.
    if (day < 1 || day > 31 || year < 2000) {
        return 0;
    }
    // "Oct 28 2026" gives 2026*10000 + 10*100 + 28 = 20261028.
    return year * 10000 + month * 100 + day;
}

bool buildDownloadUrl(char* out, size_t capacity, const char* host, const char* pathTemplate, int32_t major,
                      int32_t minor, int32_t revision, const ZYQHostList& allowedHosts) {
    // Without a buffer there is nowhere to leave an empty result, so the call fails at once.
    if (out == nullptr || capacity == 0) {
        return false;
    }
    // The buffer is emptied first so that every later refusal leaves an empty link.
    out[0] = '\0';
    if (pathTemplate == nullptr || pathTemplate[0] == '\0' || !isAllowedDownloadHost(host, allowedHosts)) {
        return false;
    }
    // Three int32 values and two dots need at most 36 bytes with the terminator.
    char version[48];
    std::snprintf(version, sizeof version, "%d.%d.%d", major, minor, revision);
    size_t position = 0;
    // The && chain stops at the first piece that does not fit; the pieces already written are then
    // discarded below.
    const bool written = appendText(out, capacity, &position, "https://", 8) &&
                         appendText(out, capacity, &position, host, std::strlen(host)) &&
                         appendText(out, capacity, &position, "/", 1) &&
                         appendTemplate(out, capacity, &position, pathTemplate, version);
    if (!written) {
        out[0] = '\0';
    }
    return written;
}

void evaluateUpdateManifest(const ZYQUpdateManifest* manifest, int32_t major, int32_t minor, int32_t revision,
                            int32_t buildDate, const char* pathTemplate, ZYQUpdateStatus* out,
                            const ZYQOsVersionProvider& os, const ZYQHostList& allowedHosts) {
    if (out == nullptr) {
        return;
    }
    *out = ZYQUpdateStatus{};
    // A null manifest leaves the cleared status: no update, type 0 and nothing to notify.
    if (manifest == nullptr) {
        return;
    }
    // An entry without all three version numbers never offers an update, but its notice type is
    // still used.
    if (manifest->valid) {
        out->updateAvailable = isNewer(*manifest, major, minor, revision, buildDate);
    }
    out->infoType = normalizeUpdateInfoType(manifest->infoType);
    // Hidden (-1) suppresses everything, even an update. Otherwise a notice type other than 0, or
    // an available update, notifies.
    out->notify = out->infoType >= 0 && (out->infoType != kUpdateInfoNone || out->updateAvailable);
    const ZYQOsRequirement& macIntel = manifest->minOs[kOsMacIntel];
    // Only the Intel-Mac minimum is consulted, and only when the provider says that requirement
    // applies to the running system.
    if (macIntel.present && os.macVersionRequirementApplies()) {
        out->osTooOld = isBelowRequirement(os.runningVersion(), macIntel);
    }
    // The link's result is not checked. A host that is not allowed, or a link too long for the
    // buffer, leaves downloadUrl empty while updateAvailable stays true.
    if (out->updateAvailable) {
        buildDownloadUrl(out->downloadUrl, sizeof out->downloadUrl, manifest->downloadHost, pathTemplate,
                         manifest->major, manifest->minor, manifest->revision, allowedHosts);
    }
}
