/*
 * Copies a C string into a fixed buffer, cutting it on a UTF-8 boundary so it always fits with its
 * terminator.
 */
#include "gui/engine/ZYQTextCopy.h"

#include "presets/Utf8.h"

#include <cstring>

void copyTextTruncated(char* buffer, size_t capacity, const char* text) {
    if (!buffer || capacity == 0)
        return;
    if (!text) {
        buffer[0] = 0;
        return;
    }
    // The limit is capacity - 1 so the terminator always fits; for capacity 1 the length is 0 and
    // the buffer becomes empty.
    const size_t length = utf8SafeCutLength(text, std::strlen(text), capacity - 1);
    // memmove rather than memcpy, so text may overlap buffer.
    std::memmove(buffer, text, length);
    buffer[length] = 0;
}
