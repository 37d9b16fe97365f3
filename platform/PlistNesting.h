// Platform: a check of a property list's shape, made on the raw bytes before the property-list
// library parses them. The library descends recursively (and, in binary lists, looks for loops
// in quadratic time), so a small hostile file could exhaust the stack or the processor; and it
// copies a binary list's object each time it is referenced, so a few hundred bytes whose arrays
// reference each other many times over would grow into a tree of billions of objects. Our own
// dictionaries never nest more than a few levels nor hold more than a few thousand objects.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZYQsonics {

// Levels of elements, the <plist> element and every value counted: <plist><dict><key> is 3.
constexpr int kMaxPlistNesting = 16;
// The tree the library builds, with every shared reference copied: its objects (keys
// included) and the bytes of its texts and data.
constexpr uint64_t kMaxPlistObjects = uint64_t{1} << 20;
constexpr uint64_t kMaxPlistPayloadBytes = uint64_t{256} << 20;

struct PlistLimits {
    int maxDepth = kMaxPlistNesting;
    uint64_t maxObjects = kMaxPlistObjects;
    uint64_t maxPayloadBytes = kMaxPlistPayloadBytes;
};

enum class PlistShape {
    Within,
    TooDeep,     // nests deeper than the limit, or loops
    TooLarge,    // the parsed tree would hold more objects or bytes than the limits
    Unreadable,  // too malformed to tell
};

// The shape of the bytes (an XML or a binary property list) against the limits.
PlistShape checkPlistShape(const uint8_t* bytes, size_t size, const PlistLimits& limits = {});

}  // namespace ZYQsonics
