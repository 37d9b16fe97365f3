// Presets and state: the plug-in state container kept in the host's projects. An 8-byte prefix
// (0x02000000, then the magic) and a 5153-byte container in the preset image's format holding
// three sets: slot 0 the active setup, slot 1 setup A, slot 2 setup B.
#pragma once

#include "presets/PresetFormat.h"

#include <vector>

constexpr size_t kStatePrefixSize = 8;
constexpr int32_t kStateChunkCount = 3 * (1 + kPresetParamCount);                  // 123
constexpr size_t kStateContainerSize = kPresetHeaderSize + 3 * kPresetSetSize;     // 5153
constexpr size_t kPluginStateSize = kStatePrefixSize + kStateContainerSize;        // 5161
constexpr int32_t kStateSelectionA = 1;
constexpr int32_t kStateSelectionB = 2;

// What a container carries, ready to apply.
struct ZYQStateContents {
    ZYQPresetRecord sets[3];   // slots 0, 1, 2
    ZYQPresetRecord extra;     // slot 3 or 4 when it equals the selection
    int32_t selection = 0;     // 0 to 4 (5 and above read as 0)
    int32_t bypass = 0;        // 0 or 1
    int32_t guiScale = 0;      // 70 to 400, or 0 when the container carries none
};

// sets[0] the active setup's live record, sets[1] A's, sets[2] B's.
std::vector<uint8_t> buildStateContainer(const ZYQPresetRecord sets[3], int32_t selection,
                                         int32_t bypass, int32_t guiScalePercent);
// The prefix followed by the container (kPluginStateSize bytes).
void writePluginState(uint8_t* out, const std::vector<uint8_t>& container);

// Reads the chunks of a container whose header is `header` (`size` = bytes of the container,
// header included; `chunks` = its bytes after the header). Every record starts as `init`.
// Returns the chunk bytes consumed, 0 on refusal: a negative or zero chunk count, a negative
// selection, a malformed or truncated chunk. Parameter values are clamped to 0 to 1 (NaN gives
// 0); indexes outside 0 to 39 and slots outside 0 to 4 are skipped. `out` is written only on
// success.
int32_t readStateContainer(const uint8_t* chunks, const ZYQPresetContainerHeader* header,
                           bool swapped, size_t size, const ZYQPresetRecord& init,
                           ZYQStateContents* out);

// Reads a whole plug-in state (prefix and container). The magic at offset 4 decides the byte
// order of every field; the first 4 bytes are not compared. Returns the bytes consumed
// (chunk bytes plus 49), 0 on refusal; `out` is written only on success.
int32_t readPluginState(const uint8_t* bytes, size_t size, const ZYQPresetRecord& init,
                        ZYQStateContents* out);
