/*
 * Holds the process-wide path buffers and splits a preset file path into the folder and file-name
 * parts kept for the save dialog.
 */
#include "presets/PresetPaths.h"

#include <cstring>

char gUserPresetFolder[kPresetPathBufferSize];
char gPresetPathFolderPart[kPresetPathBufferSize];
char gPresetPathNamePart[kPresetPathBufferSize];

void copyTruncated(char* buffer, size_t capacity, const char* text) {
    if (capacity == 0) return;
    // Null text gives the empty string; capacity 4 with "abcdef" gives "abc".
    const size_t length = text ? strnlen(text, capacity - 1) : 0;
    if (length > 0) std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

void rememberPresetPath(const char* path) {
    const char* slash = std::strrchr(path, '/');
    // "a/b.zyq" gives "a/" and "b.zyq"; a path without '/' gives an empty folder part and the
    // whole path as the name. path must not be null.
    const size_t folderLength = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    const size_t kept = folderLength < kPresetPathBufferSize ? folderLength : kPresetPathBufferSize - 1;
    std::memcpy(gPresetPathFolderPart, path, kept);
    gPresetPathFolderPart[kept] = '\0';
    copyTruncated(gPresetPathNamePart, kPresetPathBufferSize, path + folderLength);
}
