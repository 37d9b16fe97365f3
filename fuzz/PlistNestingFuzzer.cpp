// Fuzz target: the nesting check made before property lists are parsed. Whatever it lets
// through must parse (or be refused) without trouble in the property-list library.
#include "platform/PlistNesting.h"

#include <plist/plist.h>

#include <cstdint>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > std::numeric_limits<uint32_t>::max() || !ZYQsonics::plistNestingWithin(data, size)) return 0;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    if (root) plist_free(root);
    return 0;
}
