// Product panel: the PNG files compiled into the plug-in (the table is generated at build time
// from resources/*.png).
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedImageData {
    uint32_t id;
    const unsigned char* bytes;
    uint32_t size;
};

extern const EmbeddedImageData kEmbeddedImageData[];
extern const size_t kEmbeddedImageDataCount;
