/*
 * Validates UTF-8 by the lead byte's allowed range for the second byte and its count of
 * continuation bytes. Each byte that does not start a well-formed sequence is replaced with '?',
 * and the scan resumes at the next byte.
 */
#include "update/Utf8Repair.h"

#include <cstddef>

namespace {

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// The length of the well-formed sequence starting at `s`, or 0 when it is not one.
size_t wellFormedLength(const unsigned char* s) {
    const unsigned char lead = s[0];
    if (lead < 0x80) {
        return 1;
    }
    size_t length;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            secondLow = 0xA0;  // overlong below U+0800
        } else if (lead == 0xED) {
            secondHigh = 0x9F;  // surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            secondLow = 0x90;  // overlong below U+10000
        } else if (lead == 0xF4) {
            secondHigh = 0x8F;  // above U+10FFFF
        }
    } else {
        return 0;
    }
    // A terminator at s[1] falls outside every second-byte range, and a later terminator fails the
    // continuation test, so the scan never reads past the end of the text.
    if (s[1] < secondLow || s[1] > secondHigh) {
        return 0;
    }
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(s[i])) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void repairUtf8(char* text) {
    if (text == nullptr) {
        return;
    }
    auto* s = reinterpret_cast<unsigned char*>(text);
    while (*s != 0) {
        const size_t length = wellFormedLength(s);
        if (length == 0) {
            *s++ = '?';
        } else {
            s += length;
        }
    }
}
