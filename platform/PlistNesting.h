// Platform: a check of how deeply a property list nests, made on the raw bytes before the
// property-list library parses them. The library descends recursively (and, in binary lists,
// looks for loops in quadratic time), so a small hostile file could exhaust the stack or
// the processor; our own dictionaries never nest more than a few levels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZYQsonics {

// Levels of elements, the <plist> element and every value counted: <plist><dict><key> is 3.
constexpr int kMaxPlistNesting = 16;

// True when the bytes (an XML or a binary property list) nest no deeper than `maxDepth`
// levels; false when they nest deeper, loop, or are too malformed to tell.
bool plistNestingWithin(const uint8_t* bytes, size_t size, int maxDepth = kMaxPlistNesting);

}  // namespace ZYQsonics
