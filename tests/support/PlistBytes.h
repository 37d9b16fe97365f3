// Test support: a property list as the library writes it, binary or XML; the tree is freed.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace ZYQsonics::Testing {

inline std::string writtenPlist(plist_t root, bool binary)
{
    char* written = nullptr;
    uint32_t length = 0;
    if (binary)
        plist_to_bin(root, &written, &length);
    else
        plist_to_xml(root, &written, &length);
    plist_free(root);
    std::string bytes(written, length);
    std::free(written);
    return bytes;
}

}  // namespace ZYQsonics::Testing
