#include "gui/engine/ZYQTextCopy.h"

#include <cstring>

size_t utf8SafeCutLength(const char* text, size_t length, size_t maxBytes) {
    if (length <= maxBytes)
        return length;
    auto isContinuation = [&](size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    // Step back over at most three continuation bytes to the lead byte of the sequence that the
    // cut would split; a longer run is no UTF-8 sequence and is cut where it is.
    size_t cut = maxBytes;
    for (int steps = 0; steps < 3 && cut > 0 && isContinuation(cut); ++steps)
        --cut;
    return isContinuation(cut) ? maxBytes : cut;
}

void copyTextTruncated(char* buffer, size_t capacity, const char* text) {
    if (!buffer || capacity == 0)
        return;
    if (!text) {
        buffer[0] = 0;
        return;
    }
    const size_t length = utf8SafeCutLength(text, std::strlen(text), capacity - 1);
    std::memmove(buffer, text, length);
    buffer[length] = 0;
}
