// Fuzz target: the shape check made before property lists are parsed. Whatever it lets through
// must parse (or be refused) without trouble in the property-list library, within the time
// and memory the target is given per input.
#include "platform/PlistNesting.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > std::numeric_limits<uint32_t>::max() ||
        ZYQsonics::checkPlistShape(data, size) != ZYQsonics::PlistShape::Within)
        return 0;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    if (root) plist_free(root);
    return 0;
}
