// Controller: widening of the product's ASCII texts to the host's 16-bit strings.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <cstddef>

namespace ZYQsonics {

// Copies at most capacity - 1 characters, byte by byte, then a terminating zero.
inline void widenText(const char* text, Steinberg::char16* out, size_t capacity)
{
    if (capacity == 0)
        return;
    size_t i = 0;
    for (; text && text[i] != '\0' && i + 1 < capacity; ++i)
        out[i] = static_cast<Steinberg::char16>(static_cast<unsigned char>(text[i]));
    out[i] = 0;
}

}  // namespace ZYQsonics
