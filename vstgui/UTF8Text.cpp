/*
 * Validates UTF-8 one sequence at a time from its lead byte and the allowed range of its second
 * byte. That check is then used to repair C strings by replacing bad bytes, and to step offsets
 * back to the start of a character.
 */
#include "vstgui/UTF8Text.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI {

namespace {

// Continuation bytes have 10 as their top two bits.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t utf8SequenceLength(const unsigned char* text, size_t available) {
    if (available == 0)
        return 0;
    const unsigned char lead = text[0];
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    // The default range for the second byte; the checks on the lead byte below narrow it for the
    // leads that need it.
    unsigned char minSecond = 0x80;
    unsigned char maxSecond = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            minSecond = 0xA0;  // no overlong forms
        if (lead == 0xED)
            maxSecond = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            minSecond = 0x90;
        if (lead == 0xF4)
            maxSecond = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is checked before text[1] is read, so a sequence cut off at the end gives 0
    // without reading past available.
    if (available < length || text[1] < minSecond || text[1] > maxSecond)
        return 0;
    // The second byte was already range-checked; the bytes after it only have to be continuations.
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(text[i]))
            return 0;
    }
    return length;
}

std::string makeValidUTF8(const char* text) {
    std::string result;
    if (!text)
        return result;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // strlen stops at the first zero byte, so any bytes after an embedded zero are dropped.
    const size_t size = std::strlen(text);
    result.reserve(size);
    for (size_t i = 0; i < size;) {
        const size_t length = utf8SequenceLength(bytes + i, size - i);
        // Example: E2 82 at the end of the text is malformed at E2, which gets one replacement.
        // The lone 82 that follows is malformed too, giving two replacements in all.
        if (length == 0) {
            result += "\xEF\xBF\xBD";
            ++i;
        } else {
            result.append(text + i, length);
            i += length;
        }
    }
    return result;
}

size_t utf8CharacterStart(const std::string& text, size_t at) {
    at = std::min(at, text.size());
    // Steps back over continuation bytes without checking their lead. An offset equal to the size,
    // or 0, comes back unchanged.
    while (at > 0 && at < text.size() && isContinuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

}  // namespace VSTGUI
