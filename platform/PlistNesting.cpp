/*
 * Clamps the caller's limits, then sends the bytes to the binary or the XML reader according to
 * their first eight bytes. The measure is passed back only when the list is Within.
 */
#include "platform/PlistNesting.h"

#include "platform/PlistShapeReaders.h"

#include <algorithm>
#include <cstring>

namespace ZYQsonics {

PlistShape checkPlistShape(const uint8_t* bytes, size_t size, const PlistLimits& requested, PlistMeasure* measured) {
    // A null buffer or a depth limit below 1 cannot be checked, so it is Unreadable.
    if (!bytes || requested.maxDepth < 1) return PlistShape::Unreadable;
    PlistLimits limits = requested;
    limits.maxDepth = std::min(limits.maxDepth, 250);  // heights are kept in a byte per object
    // Sums stop one past these, so no sum can wrap.
    constexpr uint64_t kLargest = uint64_t{1} << 62;
    limits.maxDictionaryKeys = std::min(limits.maxDictionaryKeys, kLargest);
    limits.maxObjects = std::min(limits.maxObjects, kLargest);
    limits.maxPayloadBytes = std::min(limits.maxPayloadBytes, kLargest);
    limits.maxReferenceWork = std::min(limits.maxReferenceWork, kLargest);
    // The size is tested before any byte is read.
    if (size > limits.maxFileBytes) return PlistShape::TooLarge;
    PlistMeasure counted;
    constexpr char kBinaryMagic[] = "bplist00";
    // Anything not starting with "bplist00" goes to the XML reader, including files shorter than 8
    // bytes.
    const PlistShape shape = size >= 8 && std::memcmp(bytes, kBinaryMagic, 8) == 0
                                 ? measureBinaryPlist(bytes, size, limits, &counted)
                                 : measureXmlPlist(reinterpret_cast<const char*>(bytes), size, limits, &counted);
    // Counts go into a temporary, so `measured` stays untouched on any refusal.
    if (shape == PlistShape::Within && measured) *measured = counted;
    return shape;
}

}  // namespace ZYQsonics
