/*
 * Looks up an embedded PNG by id with a linear search; the first entry with a matching id wins.
 */
#include "gui/product/EmbeddedImages.h"

#include "gui/product/EmbeddedImageData.h"

const uint8_t* getEmbeddedImage(uint32_t id, uint32_t* size) {
    for (size_t i = 0; i < kEmbeddedImageDataCount; ++i) {
        if (kEmbeddedImageData[i].id == id) {
            if (size)
                *size = kEmbeddedImageData[i].size;
            return kEmbeddedImageData[i].bytes;
        }
    }
    // A miss sets size to 0, so callers can rely on it even when they ignore the null return.
    if (size)
        *size = 0;
    return nullptr;
}
