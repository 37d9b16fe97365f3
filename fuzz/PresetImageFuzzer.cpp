// Fuzz target: the preset image reader (favourites, user default, clipboard) and the chunk walk.
#include "presets/PresetImage.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZYQPresetRecord record = makeDefaultPresetRecord("before");
    const ZYQPresetRecord before = record;
    if (readPresetImage(data, size, &record)) {
        // An accepted image gives values a host may use and a terminated name.
        for (const float value : record.params)
            if (!(value >= 0.0f && value <= 1.0f)) std::abort();
        if (record.name[kPresetNameSize - 1] != '\0') std::abort();
        // It survives a rewrite unchanged.
        const auto image = buildPresetImage(record, 0, 100);
        ZYQPresetRecord again{};
        if (!readPresetImage(image.data(), image.size(), &again) ||
            std::memcmp(&again, &record, sizeof(record)) != 0)
            std::abort();
    } else if (std::memcmp(&record, &before, sizeof(record)) != 0) {
        std::abort();  // a refusal must leave the record alone
    }
    return 0;
}
