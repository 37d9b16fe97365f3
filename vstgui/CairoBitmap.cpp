/*
 * Creates reference-counted cairo ARGB image surfaces, either blank at a pixel size or decoded
 * from PNG bytes in memory, and destroys the surface with the object.
 */
#include "vstgui/CairoBitmap.h"

#include <cstring>

namespace VSTGUI {

namespace {

constexpr double kMaxSide = 32768.;

struct MemoryReader {
    const unsigned char* data;
    uint32_t size;
    uint32_t position;
};

// cairo reads the PNG through this callback; written as a subtraction, the bounds test stays in
// range because position never passes size: with size 100 and position 90, a 16-byte request
// fails.
cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length) {
    auto* reader = static_cast<MemoryReader*>(closure);
    if (length > reader->size - reader->position)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

SharedPointer<CairoBitmap> CairoBitmap::create(const CPoint& size) {
    // The negated test also rejects NaN sides; fractional sizes are truncated, so 10.7 becomes 10
    // pixels.
    if (!(size.x >= 1. && size.y >= 1. && size.x <= kMaxSide && size.y <= kMaxSide))
        return {};
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.x), static_cast<int>(size.y));
    // cairo returns an error surface rather than null, so the status is checked and that surface
    // destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    return SharedPointer<CairoBitmap>(new CairoBitmap(surface), false);
}

SharedPointer<CairoBitmap> CairoBitmap::createFromMemory(const void* data, uint32_t size) {
    if (!data || size == 0)
        return {};
    MemoryReader reader{static_cast<const unsigned char*>(data), size, 0};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromMemory, &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    return SharedPointer<CairoBitmap>(new CairoBitmap(surface), false);
}

CairoBitmap::~CairoBitmap() { cairo_surface_destroy(surface); }

CPoint CairoBitmap::getSize() const {
    return {static_cast<double>(cairo_image_surface_get_width(surface)),
            static_cast<double>(cairo_image_surface_get_height(surface))};
}

}  // namespace VSTGUI
