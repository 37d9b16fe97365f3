#include "presets/Utf8.h"

#include <cstdint>

namespace {

size_t sequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool validContinuations(const uint8_t* bytes, size_t count) {
    const uint8_t lead = bytes[0];
    const uint8_t second = bytes[1];
    if (lead == 0xE0 && second < 0xA0) return false;  // overlong
    if (lead == 0xED && second > 0x9F) return false;  // surrogate
    if (lead == 0xF0 && second < 0x90) return false;  // overlong
    if (lead == 0xF4 && second > 0x8F) return false;  // above U+10FFFF
    for (size_t i = 1; i < count; ++i)
        if ((bytes[i] & 0xC0) != 0x80) return false;
    return true;
}

}  // namespace

bool isValidUtf8(const char* text, size_t length) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    size_t position = 0;
    while (position < length) {
        const size_t count = sequenceLength(bytes[position]);
        if (count == 0 || count > length - position) return false;
        if (count > 1 && !validContinuations(bytes + position, count)) return false;
        position += count;
    }
    return true;
}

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
