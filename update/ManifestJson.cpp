/*
 * Provides bounded JSON readers that work over a Cursor, a pair of byte pointers. readJsonString
 * decodes escapes and copies UTF-8 into a fixed buffer, and readJsonInt accepts only decimal
 * integers in the signed 32-bit range. skipJsonValue steps over values the caller does not want,
 * recursing through arrays and objects with a level counter so that the depth stays bounded. Each
 * function moves the cursor past what it accepted; after a refusal the cursor may be left partway
 * through the value, and callers give up on the whole document.
 */
#include "update/ManifestJson.h"

#include <cstring>

namespace ManifestJson {

namespace {

constexpr int kMaxSkipLevel = 16;
// This is 2^31, the magnitude of the most negative int32; positive values must stay at least one
// below it.
constexpr int64_t kMaxMagnitude = 2147483648LL;

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void skipWhitespace(Cursor& c) {
    while (!c.atEnd() && (*c.pos == ' ' || *c.pos == '\t' || *c.pos == '\n' || *c.pos == '\r')) {
        ++c.pos;
    }
}

bool consume(Cursor& c, unsigned char expected) {
    if (c.atEnd() || *c.pos != expected) {
        return false;
    }
    ++c.pos;
    return true;
}

namespace {

bool consumeWord(Cursor& c, const char* word) {
    const size_t length = std::strlen(word);
    // The length is checked before memcmp so that the comparison never reads past the end.
    if (static_cast<size_t>(c.end - c.pos) < length || std::memcmp(c.pos, word, length) != 0) {
        return false;
    }
    c.pos += length;
    return true;
}

bool readHex4(Cursor& c, uint32_t* value) {
    // All four hex digits must lie before the end; for "00e9" the loop builds 0xE9.
    if (c.end - c.pos < 4) {
        return false;
    }
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i) {
        const unsigned char h = *c.pos++;
        uint32_t digit;
        if (h >= '0' && h <= '9') {
            digit = h - '0';
        } else if (h >= 'a' && h <= 'f') {
            digit = h - 'a' + 10;
        } else if (h >= 'A' && h <= 'F') {
            digit = h - 'A' + 10;
        } else {
            return false;
        }
        result = result * 16 + digit;
    }
    *value = result;
    return true;
}

// Writes the UTF-8 form of a code point into `bytes`; returns the byte count.
size_t appendUtf8CodePoint(uint32_t codePoint, unsigned char* bytes) {
    // The branches pick 1 to 4 bytes by range; for example 0xE9 becomes 0xC3 0xA9 (0xC0 | 3, 0x80
    // | 0x29).
    if (codePoint < 0x80) {
        bytes[0] = static_cast<unsigned char>(codePoint);
        return 1;
    }
    if (codePoint < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 2;
    }
    if (codePoint < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (codePoint >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        return 3;
    }
    // Values of 0x10000 and above come only from a surrogate pair and so stay at or below
    // 0x10FFFF, which four bytes hold.
    bytes[0] = static_cast<unsigned char>(0xF0 | (codePoint >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
    return 4;
}

// A \u escape after its backslash; a high surrogate must be followed by its low partner.
bool readUnicodeEscape(Cursor& c, uint32_t* codePoint) {
    uint32_t unit;
    if (!consume(c, 'u') || !readHex4(c, &unit) || unit == 0) {
        return false;
    }
    // A low surrogate without a preceding high one is refused.
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        return false;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        uint32_t low;
        if (!consume(c, '\\') || !consume(c, 'u') || !readHex4(c, &low) || low < 0xDC00 || low > 0xDFFF) {
            return false;
        }
        // The pair is combined into one code point; D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = 0x1F600.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    *codePoint = unit;
    return true;
}

// One escape after its backslash, as UTF-8 bytes.
bool readEscape(Cursor& c, unsigned char* bytes, size_t* count) {
    if (c.atEnd()) {
        return false;
    }
    unsigned char simple = 0;
    // The switch only looks at the escape letter; for the simple escapes the cursor is advanced
    // after the switch, while the 'u' branch lets readUnicodeEscape consume the 'u' itself.
    switch (*c.pos) {
    case '"': simple = '"'; break;
    case '\\': simple = '\\'; break;
    case '/': simple = '/'; break;
    case 'b': simple = '\b'; break;
    case 'f': simple = '\f'; break;
    case 'n': simple = '\n'; break;
    case 'r': simple = '\r'; break;
    case 't': simple = '\t'; break;
    case 'u': {
        uint32_t codePoint;
        if (!readUnicodeEscape(c, &codePoint)) {
            return false;
        }
        *count = appendUtf8CodePoint(codePoint, bytes);
        return true;
    }
    default: return false;
    }
    ++c.pos;
    bytes[0] = simple;
    *count = 1;
    return true;
}

// A raw byte and, for a lead byte, the continuation bytes its value announces.
size_t readRawCharacter(Cursor& c, unsigned char* bytes) {
    // The caller ensures the cursor is not at the end. Lead bytes from 0xC0 to 0xF7 announce 2, 3
    // or 4 bytes, and any other byte is taken alone. Continuation bytes are collected only while
    // they lie in 0x80 to 0xBF, so the returned count can be smaller than announced.
    const unsigned char lead = *c.pos++;
    bytes[0] = lead;
    size_t wanted = 1;
    if (lead >= 0xC0 && lead <= 0xDF) {
        wanted = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        wanted = 3;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        wanted = 4;
    }
    size_t count = 1;
    while (count < wanted && !c.atEnd() && *c.pos >= 0x80 && *c.pos <= 0xBF) {
        bytes[count++] = *c.pos++;
    }
    return count;
}

}  // namespace

bool readJsonString(Cursor& c, char* out, size_t capacity) {
    if (!consume(c, '"')) {
        return false;
    }
    // out[length] is always written at the closing quote, so capacity must be at least 1.
    size_t length = 0;
    bool cut = false;
    for (;;) {
        if (c.atEnd()) {
            return false;
        }
        const unsigned char byte = *c.pos;
        if (byte == '"') {
            ++c.pos;
            out[length] = '\0';
            return true;
        }
        // Raw control bytes below 0x20 are refused inside a string.
        if (byte < 0x20) {
            return false;
        }
        unsigned char bytes[4];
        size_t count;
        if (byte == '\\') {
            ++c.pos;
            if (!readEscape(c, bytes, &count)) {
                return false;
            }
        } else {
            count = readRawCharacter(c, bytes);
        }
        // The strict "<" keeps one byte for the terminator. Once a character has not fit, cut
        // stays set, so no later and shorter character is appended and no partial multibyte
        // sequence is stored. For example, with capacity 4 and "abcd", "abc" is stored and "d"
        // sets cut.
        if (!cut && length + count < capacity) {
            std::memcpy(out + length, bytes, count);
            length += count;
        } else {
            cut = true;
        }
    }
}

bool readJsonInt(Cursor& c, int32_t* value) {
    // A lone "-" is refused by the digit test that follows; "-0" reads as 0.
    const bool negative = consume(c, '-');
    if (c.atEnd() || !isDigit(*c.pos)) {
        return false;
    }
    int64_t magnitude = 0;
    // A leading zero must stand alone: "0" is accepted and "01" is refused.
    if (*c.pos == '0') {
        ++c.pos;
        if (isDigit(c.peek())) {
            return false;
        }
    } else {
        while (!c.atEnd() && isDigit(*c.pos)) {
            magnitude = magnitude * 10 + (*c.pos - '0');
            // The loop stops as soon as the magnitude exceeds 2^31, so the int64 accumulator never
            // overflows.
            if (magnitude > kMaxMagnitude) {
                return false;
            }
            ++c.pos;
        }
    }
    const unsigned char next = c.peek();
    // A fraction or exponent is refused rather than cut, so "1.5" and "1e3" both fail.
    if (next == '.' || next == 'e' || next == 'E') {
        return false;
    }
    // "2147483648" is refused while "-2147483648" is accepted.
    if (!negative && magnitude > kMaxMagnitude - 1) {
        return false;
    }
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

namespace {

bool skipJsonString(Cursor& c) {
    // The caller has seen the quote. Each escape is stepped over as two bytes without being
    // decoded, so only the closing quote is searched for.
    ++c.pos;  // opening quote
    while (!c.atEnd()) {
        const unsigned char byte = *c.pos++;
        if (byte == '"') {
            return true;
        }
        if (byte == '\\') {
            if (c.atEnd()) {
                return false;
            }
            ++c.pos;
        }
    }
    return false;
}

bool isNumberByte(unsigned char byte) {
    // A skipped number is taken as the longest run of these bytes after its first one, for example
    // "-1.5e3".
    return isDigit(byte) || byte == '+' || byte == '-' || byte == '.' || byte == 'e' || byte == 'E';
}

bool skipJsonArray(Cursor& c, int level) {
    // The caller has seen '['; elements are skipped one level deeper than the array itself.
    ++c.pos;  // '['
    skipWhitespace(c);
    if (consume(c, ']')) {
        return true;
    }
    for (;;) {
        skipWhitespace(c);
        if (!skipJsonValue(c, level + 1)) {
            return false;
        }
        skipWhitespace(c);
        if (consume(c, ']')) {
            return true;
        }
        if (!consume(c, ',')) {
            return false;
        }
    }
}

bool skipJsonObject(Cursor& c, int level) {
    ++c.pos;  // '{'
    skipWhitespace(c);
    if (consume(c, '}')) {
        return true;
    }
    for (;;) {
        skipWhitespace(c);
        // Keys are skipped like strings; anything other than a quote in key position is refused.
        if (c.peek() != '"' || !skipJsonString(c)) {
            return false;
        }
        skipWhitespace(c);
        if (!consume(c, ':')) {
            return false;
        }
        skipWhitespace(c);
        if (!skipJsonValue(c, level + 1)) {
            return false;
        }
        skipWhitespace(c);
        if (consume(c, '}')) {
            return true;
        }
        if (!consume(c, ',')) {
            return false;
        }
    }
}

}  // namespace

bool skipJsonValue(Cursor& c, int level) {
    // A member value starts at level 1 and each array or object adds one, so nesting stops at 16
    // levels and the recursion stays bounded.
    if (level > kMaxSkipLevel || c.atEnd()) {
        return false;
    }
    const unsigned char byte = *c.pos;
    if (byte == '"') {
        return skipJsonString(c);
    }
    if (byte == '-' || isDigit(byte)) {
        ++c.pos;
        while (!c.atEnd() && isNumberByte(*c.pos)) {
            ++c.pos;
        }
        return true;
    }
    if (byte == '[') {
        return skipJsonArray(c, level);
    }
    if (byte == '{') {
        return skipJsonObject(c, level);
    }
    // Literals are matched by their exact bytes; "trueX" consumes "true" and leaves 'X' for the
    // caller, which then finds neither ',' nor a closing bracket.
    return consumeWord(c, "true") || consumeWord(c, "false") || consumeWord(c, "null");
}

}  // namespace ManifestJson
