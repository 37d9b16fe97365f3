// Presets and state: one preset in memory.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t kPresetParamCount = 40;
constexpr size_t kPresetNameSize = 256;  // 255 bytes and the terminator

struct ZYQPresetRecord {
    char name[kPresetNameSize];
    float params[kPresetParamCount];  // normalised values of parameters 0 to 39
};

// Copies at most 255 bytes of `text` (null gives the empty name) and terminates; the rest of
// the name buffer is cleared so that records compare and serialise byte for byte.
void setPresetName(ZYQPresetRecord* record, const char* text);

// A record with the given name and every parameter at its default.
ZYQPresetRecord makeDefaultPresetRecord(const char* name);

// Factory preset `index` (name and values of the product tables).
ZYQPresetRecord makeFactoryPresetRecord(int32_t index);
