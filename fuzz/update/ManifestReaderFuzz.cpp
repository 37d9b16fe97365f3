// Feeds arbitrary bytes to the manifest reader; an entry it accepts must survive the trip
// through the cache text.
#include "update/ResultCache.h"
#include "update/UpdateManifest.h"
#include "update/UpdateProduct.h"
#include "update/Utf8Repair.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The manifest is zero-initialised, so fields the parser leaves untouched compare as empty.
    ZYQUpdateManifest manifest{};
    const ZYQManifestParseResult result =
        parseUpdateManifest(reinterpret_cast<const char*>(data), static_cast<int64_t>(size), kUpdateProductName,
                            &manifest);
    if (result != kManifestOk) {
        return 0;
    }
    // Each text field goes through UTF-8 repair before the round trip, so the cache is written
    // from the repaired texts.
    for (char* text : {manifest.downloadHost, manifest.summary, manifest.changelog, manifest.info, manifest.info2}) {
        repairUtf8(text);
    }
    char text[kUpdateCacheCapacity];
    ZYQUpdateManifest readBack{};
    // Formatting must succeed and the text must parse back. Of the fields, only the major version
    // and the download host are compared.
    if (!formatUpdateManifestCache(&manifest, text, sizeof text) || !parseUpdateManifestCache(text, &readBack) ||
        readBack.major != manifest.major || std::strcmp(readBack.downloadHost, manifest.downloadHost) != 0) {
        std::abort();
    }
    return 0;
}
