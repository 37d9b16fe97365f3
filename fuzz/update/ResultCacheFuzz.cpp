// Feeds arbitrary text to the cache reader; whatever it accepts must be written again and read
// back to the same record.
#include "update/ResultCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Fields are compared one by one; the texts are compared up to their terminators.
bool sameRecord(const ZYQUpdateManifest& a, const ZYQUpdateManifest& b) {
    if (a.valid != b.valid || a.major != b.major || a.minor != b.minor || a.revision != b.revision ||
        a.buildDate != b.buildDate || a.infoType != b.infoType) {
        return false;
    }
    for (int i = 0; i < kOsRequirementCount; ++i) {
        if (a.minOs[i].present != b.minOs[i].present || a.minOs[i].count != b.minOs[i].count ||
            std::memcmp(a.minOs[i].values, b.minOs[i].values, sizeof a.minOs[i].values) != 0) {
            return false;
        }
    }
    return std::strcmp(a.downloadHost, b.downloadHost) == 0 && std::strcmp(a.summary, b.summary) == 0 &&
           std::strcmp(a.changelog, b.changelog) == 0 && std::strcmp(a.info, b.info) == 0 &&
           std::strcmp(a.info2, b.info2) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The copy gives the parser a NUL-terminated text; a NUL inside the input ends the text the
    // parser sees there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZYQUpdateManifest first{};
    if (!parseUpdateManifestCache(text.c_str(), &first)) {
        return 0;
    }
    char written[kUpdateCacheCapacity];
    ZYQUpdateManifest second{};
    // An accepted record that cannot be formatted, or whose written text fails to parse, counts as
    // a failure just like a mismatch.
    if (!formatUpdateManifestCache(&first, written, sizeof written) || !parseUpdateManifestCache(written, &second) ||
        !sameRecord(first, second)) {
        std::abort();
    }
    return 0;
}
