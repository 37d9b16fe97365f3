// Presets and state: preset files (".zyq"), one preset image each.
#pragma once

#include "presets/PresetRecord.h"

#include <cstdint>

// Reads a preset file into `record` with the rules of parsePresetChunks: true when the file
// was accepted and walked. Refused: a path of 512 bytes or more, anything but a regular file,
// a file shorter than the header or larger than the format allows, a magic in neither byte
// order, a format byte other than 34, a data size of 0 or beyond the file. A refused or
// malformed file leaves `record` untouched.
bool readPresetFile(const char* path, ZYQPresetRecord* record);

// Writes the image of `record` to a temporary file and renames it over `path`. False when the
// path is 512 bytes or longer or the file could not be written; the old file then stays.
bool writePresetFile(const char* path, const ZYQPresetRecord& record, int32_t bypass,
                     int32_t guiScalePercent);
