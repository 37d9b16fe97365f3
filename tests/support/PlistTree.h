// Test support: what the property-list library built, counted as the shape check counts it
// (levels with the root at 1 and a dictionary's keys one level below it, objects with keys
// included, keys of the largest dictionary, bytes of keys, texts and data). The tree is walked
// with an explicit stack, so a tree of any depth is measured without recursion. Keys and texts
// are read through the accessors the product uses, which abort the process (an assertion of the
// library) on a key or a text holding a NUL: the check must never let one through.
#pragma once

#include "platform/PlistNesting.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ZYQsonics::Testing {

inline PlistMeasure measurePlistTree(plist_t root)
{
    PlistMeasure measure;
    struct Visit {
        plist_t node;
        int level;
    };
    std::vector<Visit> pending;
    if (root)
        pending.push_back({root, 1});
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        measure.depth = std::max(measure.depth, visit.level);
        ++measure.objects;
        uint64_t length = 0;
        switch (plist_get_node_type(visit.node)) {
        case PLIST_ARRAY:
            for (uint32_t i = 0; i < plist_array_get_size(visit.node); ++i)
                pending.push_back({plist_array_get_item(visit.node, i), visit.level + 1});
            break;
        case PLIST_DICT: {
            measure.mostDictionaryKeys = std::max<uint64_t>(measure.mostDictionaryKeys, plist_dict_get_size(visit.node));
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(visit.node, &iterator);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(visit.node, iterator, &key, &value);
                if (key)
                    measure.payloadBytes += std::strlen(key);
                std::free(key);
                if (!value)
                    break;
                // The key is an object one level down, as it is in the file.
                measure.depth = std::max(measure.depth, visit.level + 1);
                ++measure.objects;
                pending.push_back({value, visit.level + 1});
            }
            std::free(iterator);
            break;
        }
        case PLIST_STRING: {
            char* text = nullptr;
            plist_get_string_val(visit.node, &text);
            std::free(text);
            plist_get_string_ptr(visit.node, &length);
            measure.payloadBytes += length;
            break;
        }
        case PLIST_DATA:
            plist_get_data_ptr(visit.node, &length);
            measure.payloadBytes += length;
            break;
        default:
            break;
        }
    }
    return measure;
}

// True when the library's tree holds no more than the check counted.
inline bool fitsMeasure(const PlistMeasure& tree, const PlistMeasure& counted)
{
    return tree.depth <= counted.depth && tree.objects <= counted.objects &&
           tree.mostDictionaryKeys <= counted.mostDictionaryKeys && tree.payloadBytes <= counted.payloadBytes;
}

}  // namespace ZYQsonics::Testing
