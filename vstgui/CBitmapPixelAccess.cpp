/*
 * Gives direct pixel access to a bitmap's first Cairo image. A cursor (x, y) walks the pixels row
 * by row, and each read or write converts between a CColor and Cairo's packed word,
 * un-premultiplying or premultiplying when the caller asked for straight alpha. The constructor
 * flushes pending drawing to memory and the destructor marks the surface dirty, so Cairo sees the
 * changes made in between.
 */
#include "vstgui/CBitmapPixelAccess.h"

namespace VSTGUI {

CBitmapPixelAccess* CBitmapPixelAccess::create(CBitmap* bitmap, bool alphaPremultiplied) {
    if (!bitmap)
        return nullptr;
    auto image = bitmap->getPlatformBitmap();
    if (!image)
        return nullptr;
    return new CBitmapPixelAccess(image, alphaPremultiplied);
}

CBitmapPixelAccess::CBitmapPixelAccess(const PlatformBitmapPtr& image, bool alphaPremultiplied)
    : image(image), premultiplied(alphaPremultiplied) {
    cairo_surface_t* surface = image->getSurface();
    cairo_surface_flush(surface);
    data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed the width times 4, so rows are addressed through it.
    stride = static_cast<uint32_t>(cairo_image_surface_get_stride(surface));
    width = static_cast<uint32_t>(cairo_image_surface_get_width(surface));
    height = static_cast<uint32_t>(cairo_image_surface_get_height(surface));
}

CBitmapPixelAccess::~CBitmapPixelAccess() { cairo_surface_mark_dirty(image->getSurface()); }

bool CBitmapPixelAccess::setPosition(uint32_t newX, uint32_t newY) {
    if (newX >= width || newY >= height)
        return false;
    x = newX;
    y = newY;
    return true;
}

// Moves right, wrapping to the start of the next row; returns false at the last pixel and leaves
// the cursor there.
bool CBitmapPixelAccess::operator++() {
    if (x + 1 < width) {
        ++x;
        return true;
    }
    if (y + 1 < height) {
        x = 0;
        ++y;
        return true;
    }
    return false;
}

bool CBitmapPixelAccess::operator--() {
    if (x > 0) {
        --x;
        return true;
    }
    // Wraps to the end of the row above; the width check keeps width - 1 from underflowing.
    if (y > 0 && width > 0) {
        x = width - 1;
        --y;
        return true;
    }
    return false;
}

uint32_t* CBitmapPixelAccess::pixel() const {
    // Steps by bytes to the row, then by 32-bit words to the column.
    return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + x;
}

// Cairo keeps a pixel as one native 32-bit word 0xAARRGGBB with premultiplied colour.
void CBitmapPixelAccess::getColor(CColor& color) const {
    if (!data || width == 0 || height == 0)
        return;
    const uint32_t word = *pixel();
    color.alpha = static_cast<uint8_t>(word >> 24);
    color.red = static_cast<uint8_t>(word >> 16);
    color.green = static_cast<uint8_t>(word >> 8);
    color.blue = static_cast<uint8_t>(word);
    // Alpha 0 and 255 need no division. E.g. alpha 128 with a stored red of 64 gives (64 * 255 +
    // 64) / 128 = 128.
    if (!premultiplied && color.alpha != 0 && color.alpha != 255) {
        auto straight = [&](uint8_t c) { return static_cast<uint8_t>((c * 255 + color.alpha / 2) / color.alpha); };
        color.red = straight(color.red);
        color.green = straight(color.green);
        color.blue = straight(color.blue);
    }
}

void CBitmapPixelAccess::setColor(const CColor& color) {
    if (!data || width == 0 || height == 0)
        return;
    CColor c = color;
    if (!premultiplied) {
        // Rounded to the nearest value, e.g. red 255 at alpha 128 gives (255 * 128 + 127) / 255 =
        // 128.
        auto multiply = [&](uint8_t v) { return static_cast<uint8_t>((v * c.alpha + 127) / 255); };
        c.red = multiply(c.red);
        c.green = multiply(c.green);
        c.blue = multiply(c.blue);
    }
    *pixel() = (uint32_t(c.alpha) << 24) | (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | c.blue;
}

}  // namespace VSTGUI
