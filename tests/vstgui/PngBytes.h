// Test helpers: PNG bytes of a solid image, made with cairo.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <vector>

namespace probe {

// Paints a width×height ARGB32 surface in one colour and encodes it as PNG in memory; r, g, b and
// a are cairo's 0 to 1 components.
inline std::vector<uint8_t> solidPng(int width, int height, double r, double g, double b, double a = 1.) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            // Returning success every time lets cairo write the whole stream.
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    // The surface is released after encoding, so only the vector holds the result.
    cairo_surface_destroy(surface);
    return bytes;
}

}  // namespace probe
