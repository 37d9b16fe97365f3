// Test support: hostile property lists. Lists that nest arrays `depth` levels deep, as XML text
// and as a binary list built byte by byte (the library's writer would itself recurse that deep);
// one that hides its nesting behind a document type; dictionaries of keys that all share one
// hash in the library; lists whose shared references expand beyond any memory; texts split
// into many pieces; and lists of keys and texts holding NULs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ZYQsonics::Testing {

inline void putBigEndian(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Ends a binary list: the offset table (4-byte offsets, 4-byte references) and the trailer
// naming object 0 as the top object.
template <typename Offset>
inline void appendOffsetTable(std::vector<uint8_t>& out, const std::vector<Offset>& offsets)
{
    const uint64_t tableOffset = out.size();
    for (Offset offset : offsets)
        putBigEndian(out, offset, 4);
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 4, 4});  // unused, offset size, reference size
    putBigEndian(out, offsets.size(), 8);              // object count
    putBigEndian(out, 0, 8);                           // top object
    putBigEndian(out, tableOffset, 8);
}

inline std::string deepXmlPlist(size_t depth)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    text.reserve(text.size() + depth * 15 + 16);
    for (size_t i = 0; i < depth; ++i)
        text += "<array>";
    for (size_t i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>\n";
}

// Object i is an array holding object i + 1 `fanOut` times; the last one is empty. With a
// fan-out above 1 the object graph is small but has exponentially many paths.
inline std::vector<uint8_t> deepBinaryPlist(uint32_t depth, uint32_t fanOut = 1)
{
    std::vector<uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<uint32_t> offsets;
    for (uint32_t i = 0; i < depth; ++i) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        const uint32_t count = i + 1 < depth ? fanOut : 0;
        out.push_back(static_cast<uint8_t>(0xA0 | (count < 15 ? count : 15)));
        if (count >= 15) {
            out.push_back(0x12);  // a 4-byte integer with the count
            putBigEndian(out, count, 4);
        }
        for (uint32_t k = 0; k < count; ++k)
            putBigEndian(out, i + 1, 4);
    }
    appendOffsetTable(out, offsets);
    return out;
}

// `depth` arrays under a dictionary, behind a document type whose quoted '[' a careless reader
// takes for an internal subset running to the "]>" in the closing comment.
inline std::string doctypeHiddenDeepPlist(size_t depth)
{
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE plist \"[\" >\n<plist version=\"1.0\"><dict><key>k</key>";
    text.reserve(text.size() + depth * 15 + 40);
    for (size_t i = 0; i < depth; ++i)
        text += "<array>";
    for (size_t i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</dict></plist>\n<!-- ]> -->\n";
}

// `count` distinct keys of 17 blocks of "Ez" or "FY": all of them share one hash in the
// library's dictionaries, so each insertion compares with every key before it.
inline std::vector<std::string> collidingKeys(size_t count)
{
    std::vector<std::string> keys;
    keys.reserve(count);
    for (size_t n = 0; n < count; ++n) {
        std::string key;
        for (int block = 16; block >= 0; --block)
            key += ((n >> block) & 1) ? "FY" : "Ez";
        keys.push_back(key);
    }
    return keys;
}

// A dictionary of the keys, each holding true.
inline std::string keysXmlPlist(const std::vector<std::string>& keys)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const std::string& key : keys)
        text += "<key>" + key + "</key><true/>";
    return text + "</dict></plist>\n";
}

// The same as a binary list, every value one shared true; keys of ASCII text below 256 bytes.
inline std::vector<uint8_t> keysBinaryPlist(const std::vector<std::string>& keys)
{
    std::vector<uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<uint64_t> offsets = {out.size()};
    const uint64_t count = keys.size();
    out.push_back(0xDF);
    out.push_back(0x13);  // the entry count as an 8-byte integer
    putBigEndian(out, count, 8);
    for (uint64_t k = 0; k < count; ++k)
        putBigEndian(out, 2 + k, 4);  // keys are objects 2 and up
    for (uint64_t k = 0; k < count; ++k)
        putBigEndian(out, 1, 4);  // every value is object 1
    offsets.push_back(out.size());
    out.push_back(0x09);  // true
    for (const std::string& key : keys) {
        offsets.push_back(out.size());
        out.insert(out.end(), {0x5F, 0x10, static_cast<uint8_t>(key.size())});
        out.insert(out.end(), key.begin(), key.end());
    }
    appendOffsetTable(out, offsets);
    return out;
}

// A binary list whose top array references one data object of `dataBytes` bytes `count` times:
// small on disk, `count` times as large once the library has copied it for every reference.
inline std::vector<uint8_t> sharedDataPlist(uint32_t count, uint32_t dataBytes)
{
    std::vector<uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xAF, 0x12};
    putBigEndian(out, count, 4);
    for (uint32_t k = 0; k < count; ++k)
        putBigEndian(out, 1, 4);
    const uint64_t dataOffset = out.size();
    out.insert(out.end(), {0x4F, 0x12});
    putBigEndian(out, dataBytes, 4);
    out.resize(out.size() + dataBytes, 0x55);
    appendOffsetTable(out, std::vector<uint64_t>{8, dataOffset});
    return out;
}

// 191 bytes: a dictionary whose one value is 12 levels of arrays, each referencing the next
// ten times; with every reference copied, a tree of 10^12 objects.
inline std::vector<uint8_t> sharedReferencePlist()
{
    return {
        0x62, 0x70, 0x6C, 0x69, 0x73, 0x74, 0x30, 0x30, 0xD1, 0x01, 0x02, 0x51, 0x78, 0xAA, 0x03, 0x03,
        0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0xAA, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04,
        0x04, 0x04, 0x04, 0xAA, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0xAA, 0x06,
        0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0xAA, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
        0x07, 0x07, 0x07, 0x07, 0xAA, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0xAA,
        0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0x09, 0xAA, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A,
        0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0xAA, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B,
        0xAA, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0x0C, 0xAA, 0x0D, 0x0D, 0x0D, 0x0D,
        0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0x0D, 0xAA, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
        0x01, 0x08, 0x0B, 0x0D, 0x18, 0x23, 0x2E, 0x39, 0x44, 0x4F, 0x5A, 0x65, 0x70, 0x7B, 0x86, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0E, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x91,
    };
}

// A dictionary holding `key`, whose text is split by `comments` empty comments: one allocation
// each in the library.
inline std::string commentSplitXmlPlist(const std::string& key, size_t comments)
{
    std::string text = "<plist version=\"1.0\"><dict><key>" + key + "</key><string>";
    text.reserve(text.size() + comments * 7 + 32);
    for (size_t i = 0; i < comments; ++i)
        text += "<!---->";
    return text + "</string></dict></plist>\n";
}

// A dictionary of the keys, each holding `text` (which may hold a NUL).
inline std::string textsXmlPlist(const std::vector<std::string>& keys, const std::string& text)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const std::string& key : keys)
        out += "<key>" + key + "</key><string>" + text + "</string>";
    return out + "</dict></plist>\n";
}

// Objects of a binary list, encoded: a text of one byte a character, a text of big-endian
// UTF-16 units, data.
inline std::vector<uint8_t> binaryObject(uint8_t type, const std::vector<uint8_t>& payload, size_t count)
{
    std::vector<uint8_t> out;
    if (count < 15) {
        out.push_back(static_cast<uint8_t>(type << 4 | count));
    } else {
        out.insert(out.end(), {static_cast<uint8_t>(type << 4 | 0x0F), 0x12});
        putBigEndian(out, count, 4);
    }
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline std::vector<uint8_t> asciiObject(const std::string& text)
{
    return binaryObject(0x5, std::vector<uint8_t>(text.begin(), text.end()), text.size());
}

inline std::vector<uint8_t> utf16Object(const std::u16string& text)
{
    std::vector<uint8_t> units;
    for (char16_t unit : text)
        putBigEndian(units, unit, 2);
    return binaryObject(0x6, units, text.size());
}

inline std::vector<uint8_t> dataObject(const std::vector<uint8_t>& bytes)
{
    return binaryObject(0x4, bytes, bytes.size());
}

// A binary list of one dictionary of these key and value objects.
using BinaryEntry = std::pair<std::vector<uint8_t>, std::vector<uint8_t>>;
inline std::vector<uint8_t> binaryDictionaryPlist(const std::vector<BinaryEntry>& entries)
{
    const uint64_t count = entries.size();
    std::vector<uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xDF, 0x12};
    putBigEndian(out, count, 4);
    for (uint64_t k = 0; k < count; ++k)
        putBigEndian(out, 1 + k, 4);  // keys are objects 1 to count
    for (uint64_t k = 0; k < count; ++k)
        putBigEndian(out, 1 + count + k, 4);  // values follow them
    std::vector<uint64_t> offsets = {8};
    for (bool values : {false, true}) {
        for (const BinaryEntry& entry : entries) {
            offsets.push_back(out.size());
            const std::vector<uint8_t>& object = values ? entry.second : entry.first;
            out.insert(out.end(), object.begin(), object.end());
        }
    }
    appendOffsetTable(out, offsets);
    return out;
}

// Every key the product and its host read from their preferences, each holding a text that is
// one NUL, as XML and as a binary list (UTF-16).
inline std::vector<std::string> preferenceKeysRead()
{
    return {"Favorite_UserDefault", "Favorite_0", "updres", "updoff", "updts", "ZYQ Lumenta: 78", "ZYQ Lumenta: 80"};
}

inline std::string nulTextsXmlPlist()
{
    return textsXmlPlist(preferenceKeysRead(), std::string(1, '\0'));
}

inline std::vector<uint8_t> nulTextsBinaryPlist()
{
    std::vector<BinaryEntry> entries;
    for (const std::string& key : preferenceKeysRead())
        entries.push_back({asciiObject(key), utf16Object(std::u16string(1, u'\0'))});
    return binaryDictionaryPlist(entries);
}

}  // namespace ZYQsonics::Testing
