/*
 * Builds preset records from the parameter defaults or from a factory preset, naming each through
 * setPresetName so every name byte is defined.
 */
#include "presets/PresetRecord.h"

#include "effect/tables/ProductTables.h"

#include <cstring>

void setPresetName(ZYQPresetRecord* record, const char* text) {
    // The whole buffer is cleared first, so a shorter name leaves no bytes of the old one behind.
    std::memset(record->name, 0, sizeof(record->name));
    if (text) std::memcpy(record->name, text, strnlen(text, kPresetNameSize - 1));
}

ZYQPresetRecord makeDefaultPresetRecord(const char* name) {
    ZYQPresetRecord record{};
    setPresetName(&record, name);
    for (int32_t id = 0; id < kPresetParamCount; ++id)
        record.params[id] = static_cast<float>(getParameterDefault(id));
    return record;
}

ZYQPresetRecord makeFactoryPresetRecord(int32_t index) {
    double values[kPresetParamCount];
    char name[kPresetNameSize] = {};
    getFactoryPreset(index, values, name, nullptr);
    ZYQPresetRecord record{};
    setPresetName(&record, name);
    for (int32_t id = 0; id < kPresetParamCount; ++id)
        record.params[id] = static_cast<float>(values[id]);
    return record;
}
