// Update check: the record of one product's entry in the maker's update manifest, and the
// bounded reader that fills it from the manifest document.
#pragma once

#include <cstdint>

// A minimum system version: major, minor and patch; present only with 2 or 3 components.
struct ZYQOsRequirement {
    bool present;
    int32_t count;
    int32_t values[3];
};

enum ZYQOsRequirementIndex : int32_t {
    kOsMacIntel = 0,
    kOsMacArm = 1,
    kOsWin = 2,
    kOsWinArm = 3,
    kOsRequirementCount = 4,
};

constexpr int32_t kDownloadHostCapacity = 254;
constexpr int32_t kManifestLongTextCapacity = 1025;
constexpr int32_t kManifestShortTextCapacity = 257;

// Zeroed by the caller before reading.
struct ZYQUpdateManifest {
    char downloadHost[kDownloadHostCapacity];
    bool valid;  // "major", "minor" and "revision" were all read
    int32_t major;
    int32_t minor;
    int32_t revision;
    int32_t buildDate;  // yyyymmdd
    char summary[kManifestLongTextCapacity];
    char changelog[kManifestLongTextCapacity];
    char info[kManifestShortTextCapacity];
    char info2[kManifestShortTextCapacity];
    int32_t infoType;
    ZYQOsRequirement minOs[kOsRequirementCount];
};

enum ZYQManifestParseResult : int32_t {
    kManifestOk = 0,
    kManifestMalformed = 1,
    kManifestBadSchema = 2,
    kManifestProductMissing = 3,
};

constexpr int64_t kManifestMaxLength = 2097152;

// Reads `length` bytes of `body` (no terminator needed) and fills `out` with the entry of
// `productName`. Allocates nothing; on a refusal what was stored so far stays in `out`.
ZYQManifestParseResult parseUpdateManifest(const char* body, int64_t length, const char* productName,
                                           ZYQUpdateManifest* out);
