// Platform: a check of a property list's shape, made on the raw bytes before the property-list
// library parses them. The library descends recursively (and, in binary lists, looks for loops
// in quadratic time), so a small hostile file could exhaust the stack or the processor; its
// dictionaries slow down quadratically when many keys share one hash; and it copies a binary
// list's object each time it is referenced, so a few hundred bytes whose arrays reference each
// other many times over would grow into a tree of billions of objects. Our own dictionaries (a
// class-info state, a preferences file) never nest more than a few levels nor hold more than a
// few dozen keys, a hundred objects or some kilobytes of data, and their files a few tens of
// kilobytes.
//
// A key or a text holding a NUL is refused in both formats: the library's accessors assert that
// a text's length is its length up to the first NUL, which would abort the process. XML text
// never holds a NUL, so an XML list holding one anywhere is refused.
//
// XML is read as the library reads it: processing instructions and tags skip quoted text,
// comments and character data end at their first closing marker, and the text of a value runs
// to its closing tag. What the two readers could see differently is refused instead: a document
// type with an internal subset, a tag the library does not know, a closing tag that does not
// close the open element, character data or a declaration between elements, a second value at
// the top (after an empty root container the library puts it inside).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZYQsonics {

// Levels of values, keys included: a root dictionary holding a key and its value is 2. The
// <plist> element around the root is not a value.
constexpr int kMaxPlistNesting = 16;
// Keys of any one dictionary. Keys that share one hash make the library's dictionaries
// quadratic, so a file at the limits costs in proportion to keys times objects.
constexpr uint64_t kMaxPlistDictionaryKeys = 512;
// The tree the library builds, with every shared reference of a binary list copied: its
// objects (keys included) and the bytes of its texts and data. Each piece of an XML text that
// comments or character-data sections split is one more allocation in the library, and counts
// as an object, so a text split into millions of pieces is refused.
constexpr uint64_t kMaxPlistObjects = 16384;
constexpr uint64_t kMaxPlistPayloadBytes = uint64_t{2} << 20;
// The library decodes each character reference of an XML text ("&amp;") by moving the rest of
// the text, so the references of a text times its length, summed over the texts, are bounded.
constexpr uint64_t kMaxPlistReferenceWork = uint64_t{1} << 30;
// The file itself: room for the 2 MiB of data above as the library writes it in XML (base64,
// about 2.8 MiB), a hundred times the largest real preferences file. Whatever the check reads
// costs time in proportion to this, and callers refuse a larger file before reading it.
constexpr uint64_t kMaxPlistFileBytes = uint64_t{4} << 20;

struct PlistLimits {
    int maxDepth = kMaxPlistNesting;
    uint64_t maxDictionaryKeys = kMaxPlistDictionaryKeys;
    uint64_t maxObjects = kMaxPlistObjects;
    uint64_t maxPayloadBytes = kMaxPlistPayloadBytes;
    uint64_t maxReferenceWork = kMaxPlistReferenceWork;
    uint64_t maxFileBytes = kMaxPlistFileBytes;
};

// The most the library's tree can hold, as the check counted it: levels, objects (keys
// included, and the pieces of XML texts split by comments or character data), keys of the
// largest dictionary, and bytes of texts (UTF-8), keys and data.
struct PlistMeasure {
    int depth = 0;
    uint64_t objects = 0;
    uint64_t mostDictionaryKeys = 0;
    uint64_t payloadBytes = 0;
};

enum class PlistShape {
    Within,
    TooDeep,     // nests deeper than the limit, or loops
    TooLarge,    // the file, or the parsed tree, would hold more keys, objects or bytes than
                 // the limits, or its texts more character references than the library decodes
                 // quickly
    Unreadable,  // malformed, or a form the library could read differently
    HoldsNul,    // a key or a text holds a NUL (in XML: the file holds one anywhere)
};

// The shape of the bytes (an XML or a binary property list) against the limits. When it is
// Within and `measured` is given, `measured` receives what was counted.
PlistShape checkPlistShape(const uint8_t* bytes, size_t size, const PlistLimits& limits = {},
                           PlistMeasure* measured = nullptr);

}  // namespace ZYQsonics
