/*
 * Stores a ZYQUpdateManifest as one text line and reads it back. The line is "u2" followed by
 * "|"-prefixed decimal integers: the valid flag, major, minor, revision, buildDate, infoType, four
 * reserved zeros, and four integers for each minOs entry. Then come length-prefixed strings
 * "|n:bytes" for downloadHost, summary, changelog, info and info2. writeFields and readFields must
 * keep this same order. Reading is strict, so any mismatch or trailing byte fails and leaves *out
 * zeroed. After a successful read the four display texts are stripped of control bytes and passed
 * to repairUtf8.
 */
#include "update/ResultCache.h"

#include "update/Utf8Repair.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr char kCacheTag[] = "u2";
constexpr int32_t kReservedFieldCount = 4;
constexpr int64_t kMaxMagnitude = 2147483648LL;

// Appends `length` bytes when they and a terminator fit; the buffer stays terminated.
bool appendPiece(char* buffer, size_t capacity, size_t* position, const char* piece, size_t length) {
    // The "+ 1" keeps room for the terminator; with capacity 10, position 7 and length 3 the
    // append is refused, and position is left unchanged.
    if (*position + length + 1 > capacity) {
        return false;
    }
    std::memcpy(buffer + *position, piece, length);
    *position += length;
    buffer[*position] = '\0';
    return true;
}

bool appendCacheInt(char* buffer, size_t capacity, size_t* position, int32_t value) {
    char piece[16];
    // Sixteen bytes hold the longest form, "|-2147483648", which is 12 characters.
    const int length = std::snprintf(piece, sizeof piece, "|%d", value);
    return appendPiece(buffer, capacity, position, piece, static_cast<size_t>(length));
}

bool appendCacheOsRequirement(char* buffer, size_t capacity, size_t* position, const ZYQOsRequirement& requirement) {
    // An absent requirement is written with count 0, but its three values are still written so the
    // field count stays fixed.
    return appendCacheInt(buffer, capacity, position, requirement.present ? requirement.count : 0) &&
           appendCacheInt(buffer, capacity, position, requirement.values[0]) &&
           appendCacheInt(buffer, capacity, position, requirement.values[1]) &&
           appendCacheInt(buffer, capacity, position, requirement.values[2]);
}

// Appends "|<length>:" and the text's bytes.
bool appendCacheString(char* buffer, size_t capacity, size_t* position, const char* text) {
    const size_t length = std::strlen(text);
    char prefix[24];
    const int prefixLength = std::snprintf(prefix, sizeof prefix, "|%d:", static_cast<int>(length));
    return appendPiece(buffer, capacity, position, prefix, static_cast<size_t>(prefixLength)) &&
           appendPiece(buffer, capacity, position, text, length);
}

bool writeFields(const ZYQUpdateManifest& m, char* buffer, size_t capacity, size_t* position) {
    if (!appendPiece(buffer, capacity, position, kCacheTag, 2)) {
        return false;
    }
    const int32_t header[] = {m.valid ? 1 : 0, m.major, m.minor, m.revision, m.buildDate, m.infoType};
    for (int32_t value : header) {
        if (!appendCacheInt(buffer, capacity, position, value)) {
            return false;
        }
    }
    // The reserved slots are written as zeros, and readFields reads them and throws them away.
    for (int32_t i = 0; i < kReservedFieldCount; ++i) {
        if (!appendCacheInt(buffer, capacity, position, 0)) {
            return false;
        }
    }
    for (const ZYQOsRequirement& requirement : m.minOs) {
        if (!appendCacheOsRequirement(buffer, capacity, position, requirement)) {
            return false;
        }
    }
    const char* texts[] = {m.downloadHost, m.summary, m.changelog, m.info, m.info2};
    for (const char* text : texts) {
        if (!appendCacheString(buffer, capacity, position, text)) {
            return false;
        }
    }
    return true;
}

// "|", an optional "-", then at least one digit; the value must fit a signed 32-bit integer.
bool readCacheInt(const char** cursor, int32_t* value) {
    const char* p = *cursor;
    // The cursor is moved only on success, at the end; a missing '|' fails at once.
    if (*p++ != '|') {
        return false;
    }
    const bool negative = *p == '-';
    if (negative) {
        ++p;
    }
    if (*p < '0' || *p > '9') {
        return false;
    }
    int64_t magnitude = 0;
    while (*p >= '0' && *p <= '9') {
        magnitude = magnitude * 10 + (*p++ - '0');
        // The loop stops once the magnitude passes 2^31, so the accumulator cannot overflow.
        if (magnitude > kMaxMagnitude) {
            return false;
        }
    }
    // 2147483648 is accepted only with a minus sign.
    if (!negative && magnitude == kMaxMagnitude) {
        return false;
    }
    *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    *cursor = p;
    return true;
}

bool readCacheOsRequirement(const char** cursor, ZYQOsRequirement* requirement) {
    int32_t count;
    // Only 0, 2 or 3 are taken, the same counts the manifest reader produces.
    if (!readCacheInt(cursor, &count) || (count != 0 && count != 2 && count != 3)) {
        return false;
    }
    requirement->present = count != 0;
    requirement->count = count;
    for (int32_t& value : requirement->values) {
        if (!readCacheInt(cursor, &value)) {
            return false;
        }
    }
    return true;
}

// "|<length>:" and that many bytes into `out` (capacity includes the terminator).
bool readCacheString(const char** cursor, char* out, size_t capacity) {
    int32_t length;
    // length may be at most capacity - 1 so that the terminator fits; for a 256-byte buffer that
    // is 255.
    if (!readCacheInt(cursor, &length) || length < 0 || static_cast<size_t>(length) > capacity - 1) {
        return false;
    }
    const char* p = *cursor;
    if (*p++ != ':') {
        return false;
    }
    // Hitting a null byte before length bytes means the line ended early; this also keeps embedded
    // nulls out of the stored string.
    if (strnlen(p, static_cast<size_t>(length)) < static_cast<size_t>(length)) {
        return false;
    }
    std::memcpy(out, p, static_cast<size_t>(length));
    out[length] = '\0';
    *cursor = p + length;
    return true;
}

bool readFields(const char* text, ZYQUpdateManifest* m) {
    // strncmp stops at a null byte, so a text shorter than the tag is refused without reading past
    // it.
    if (std::strncmp(text, kCacheTag, 2) != 0) {
        return false;
    }
    const char* cursor = text + 2;
    int32_t valid;
    // The valid flag must be exactly 0 or 1.
    if (!readCacheInt(&cursor, &valid) || (valid != 0 && valid != 1)) {
        return false;
    }
    m->valid = valid == 1;
    int32_t reserved;
    if (!readCacheInt(&cursor, &m->major) || !readCacheInt(&cursor, &m->minor) ||
        !readCacheInt(&cursor, &m->revision) || !readCacheInt(&cursor, &m->buildDate) ||
        !readCacheInt(&cursor, &m->infoType)) {
        return false;
    }
    for (int32_t i = 0; i < kReservedFieldCount; ++i) {
        if (!readCacheInt(&cursor, &reserved)) {
            return false;
        }
    }
    for (ZYQOsRequirement& requirement : m->minOs) {
        if (!readCacheOsRequirement(&cursor, &requirement)) {
            return false;
        }
    }
    // The final check requires that nothing follows info2.
    return readCacheString(&cursor, m->downloadHost, sizeof m->downloadHost) &&
           readCacheString(&cursor, m->summary, sizeof m->summary) &&
           readCacheString(&cursor, m->changelog, sizeof m->changelog) &&
           readCacheString(&cursor, m->info, sizeof m->info) &&
           readCacheString(&cursor, m->info2, sizeof m->info2) && *cursor == '\0';
}

// Summary and changelog keep line breaks (CR LF and lone CR become LF), backspace, tab and
// vertical tab; other control bytes and DEL go.
void cleanMultiLineText(char* text) {
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        const auto byte = static_cast<unsigned char>(*in);
        if (byte == '\r') {
            // For CR LF the CR is dropped and the LF is kept on the next pass; a lone CR becomes
            // LF, so "a\r\nb\rc" becomes "a\nb\nc".
            if (in[1] != '\n') {
                *out++ = '\n';
            }
            continue;
        }
        // Bytes from 0x08 to 0x0B cover backspace, tab, LF and vertical tab.
        const bool kept = byte >= 0x20 ? byte != 0x7F : (byte >= 0x08 && byte <= 0x0B);
        if (kept) {
            *out++ = *in;
        }
    }
    *out = '\0';
}

// Info and info2 are single lines: every control byte and DEL go.
void cleanSingleLineText(char* text) {
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        const auto byte = static_cast<unsigned char>(*in);
        if (byte >= 0x20 && byte != 0x7F) {
            *out++ = *in;
        }
    }
    *out = '\0';
}

void cleanTexts(ZYQUpdateManifest* m) {
    cleanMultiLineText(m->summary);
    cleanMultiLineText(m->changelog);
    cleanSingleLineText(m->info);
    cleanSingleLineText(m->info2);
    // repairUtf8 runs after the byte filtering; downloadHost is neither filtered nor repaired
    // here.
    for (char* text : {m->summary, m->changelog, m->info, m->info2}) {
        repairUtf8(text);
    }
}

}  // namespace

bool formatUpdateManifestCache(const ZYQUpdateManifest* manifest, char* buffer, size_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return false;
    }
    // The buffer is emptied first, so every later failure leaves an empty string behind; three
    // bytes is the least that holds the tag and a terminator.
    buffer[0] = '\0';
    if (manifest == nullptr || capacity < 3) {
        return false;
    }
    size_t position = 0;
    if (!writeFields(*manifest, buffer, capacity, &position)) {
        // Any partly written line is discarded.
        buffer[0] = '\0';
        return false;
    }
    return true;
}

bool parseUpdateManifestCache(const char* text, ZYQUpdateManifest* out) {
    if (out == nullptr) {
        return false;
    }
    *out = ZYQUpdateManifest{};
    // *out is zeroed both before and after a failed read, so fields from a partial read never
    // remain.
    if (text == nullptr || !readFields(text, out)) {
        *out = ZYQUpdateManifest{};
        return false;
    }
    // Cleaning runs only after the whole line was accepted.
    cleanTexts(out);
    return true;
}
