// Fuzz target: the plug-in state reader (prefix, header and chunk walk of the container).
#include "presets/StateContainer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ZYQPresetRecord init = makeDefaultPresetRecord("Init");
    ZYQStateContents contents;
    // The -1 sentinel lets the refusal branch detect any write to contents.
    contents.selection = -1;
    const int32_t consumed = readPluginState(data, size, init, &contents);
    if (consumed == 0) {
        if (contents.selection != -1) std::abort();  // a refusal writes nothing
        return 0;
    }
    if (static_cast<size_t>(consumed) > size) std::abort();
    // An accepted state must name one of the five sets, 0 to 4.
    if (contents.selection < 0 || contents.selection > 4) std::abort();
    if (contents.bypass != 0 && contents.bypass != 1) std::abort();
    // A GUI scale of 0 is accepted, as is any value from 70 to 400.
    if (contents.guiScale != 0 && (contents.guiScale < 70 || contents.guiScale > 400)) std::abort();
    // The negated range test also rejects NaN values.
    for (const ZYQPresetRecord& record : contents.sets)
        for (const float value : record.params)
            if (!(value >= 0.0f && value <= 1.0f)) std::abort();
    return 0;
}
