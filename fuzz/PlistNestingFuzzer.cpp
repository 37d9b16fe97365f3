// Fuzz target: the shape check made before property lists are parsed, against the property-list
// library on the same bytes. Whatever the check lets through must parse (or be refused) within
// the time and memory the target is given per input, and the tree the library builds must hold
// no more levels, objects, dictionary keys or bytes than the check counted: where the two read
// the bytes differently, this stops before the library's tree is freed (recursively). Every key
// and text is read through the library's accessors, which abort on one holding a NUL.
#include "platform/PlistNesting.h"
#include "tests/support/PlistTree.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZYQsonics::PlistMeasure counted;
    if (size > std::numeric_limits<uint32_t>::max() ||
        ZYQsonics::checkPlistShape(data, size, {}, &counted) != ZYQsonics::PlistShape::Within)
        return 0;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    const ZYQsonics::PlistMeasure tree = ZYQsonics::Testing::measurePlistTree(root);
    if (!ZYQsonics::Testing::fitsMeasure(tree, counted)) {
        std::fprintf(stderr,
                     "the library built more than the check counted: depth %d > %d, objects %llu > %llu, "
                     "keys %llu > %llu or bytes %llu > %llu\n",
                     tree.depth, counted.depth, static_cast<unsigned long long>(tree.objects),
                     static_cast<unsigned long long>(counted.objects),
                     static_cast<unsigned long long>(tree.mostDictionaryKeys),
                     static_cast<unsigned long long>(counted.mostDictionaryKeys),
                     static_cast<unsigned long long>(tree.payloadBytes),
                     static_cast<unsigned long long>(counted.payloadBytes));
        std::abort();
    }
    if (root) plist_free(root);
    return 0;
}
