// Presets and state: the process-wide path buffers (main thread only). The user preset folder
// is set by the preset library; the folder and file-name parts of the last preset file read
// or written are kept for the save dialog.
#pragma once

#include <cstddef>

constexpr size_t kPresetPathBufferSize = 1024;
// A preset file path must be shorter than this to be read or written.
constexpr size_t kMaxPresetFilePath = 512;

extern char gUserPresetFolder[kPresetPathBufferSize];
extern char gPresetPathFolderPart[kPresetPathBufferSize];  // with its trailing '/'
extern char gPresetPathNamePart[kPresetPathBufferSize];

// Copies `text` into a buffer of `capacity` bytes, truncating and always terminating.
void copyTruncated(char* buffer, size_t capacity, const char* text);

// Splits `path` at its last '/' into the two parts above.
void rememberPresetPath(const char* path);
