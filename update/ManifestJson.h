// Update check: the bounded JSON pieces the manifest reader is built from. Strings go into
// fixed buffers, numbers must be 32-bit integers, skipped values may nest 16 levels deep.
// Nothing allocates. Every reader returns false on a refusal.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ManifestJson {

struct Cursor {
    const unsigned char* pos;
    const unsigned char* end;

    bool atEnd() const { return pos >= end; }
    unsigned char peek() const { return atEnd() ? 0 : *pos; }
};

constexpr size_t kKeyCapacity = 256;

void skipWhitespace(Cursor& c);
bool consume(Cursor& c, unsigned char expected);

// A string into `out` (capacity includes the terminator). A character that does not fit ends
// the stored text; the rest of the string is still read and checked.
bool readJsonString(Cursor& c, char* out, size_t capacity);
// An integer that fits a signed 32-bit value; no fraction, exponent or leading zero.
bool readJsonInt(Cursor& c, int32_t* value);
// Skips one value at nesting `level` (1 for a member's value); deeper than 16 is refused.
bool skipJsonValue(Cursor& c, int level);

// Walks an object, handing each member's key and the cursor at its value to `readMember`.
template <typename ReadMember>
bool readObject(Cursor& c, ReadMember readMember) {
    if (!consume(c, '{')) {
        return false;
    }
    skipWhitespace(c);
    if (consume(c, '}')) {
        return true;
    }
    for (;;) {
        skipWhitespace(c);
        char key[kKeyCapacity];
        if (!readJsonString(c, key, sizeof key)) {
            return false;
        }
        skipWhitespace(c);
        if (!consume(c, ':')) {
            return false;
        }
        skipWhitespace(c);
        if (!readMember(key, c)) {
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

}  // namespace ManifestJson
