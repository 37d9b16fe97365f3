// Presets and state: the preset image, the 1745 bytes of one preset (a preset file and the
// value of a favourite slot, the user default and the clipboard).
#pragma once

#include "presets/PresetFormat.h"

#include <vector>

// Header (format 34, 41 chunks, data size 1704, the given bypass and GUI scale), the name
// chunk and the 40 parameter chunks, slot 0.
std::vector<uint8_t> buildPresetImage(const ZYQPresetRecord& record, int32_t bypass,
                                      int32_t guiScalePercent);

// Walks the header's chunk count of chunks in the header's data size of bytes at `data` into
// `record`. Parameter values that are NaN or outside 0 to 1 take the parameter's default,
// values below 1e-9 become 0; indexes outside 0 to 39 and unknown chunk types are skipped.
// True when every counted chunk was read; on failure the record is left exactly as it was.
// `applied` (optional) receives how many name and parameter chunks were taken.
bool parsePresetChunks(const uint8_t* data, const ZYQPresetContainerHeader* header, bool swapped,
                       ZYQPresetRecord* record, int32_t* applied = nullptr);

// Reads an image taken from the preferences. The header must pass its checks and the walk must
// succeed and carry at least one name or parameter chunk; the image is read into a fresh
// record (empty name, parameter defaults) that then replaces `record`. On false `record` is
// untouched.
bool readPresetImage(const uint8_t* bytes, size_t length, ZYQPresetRecord* record);
