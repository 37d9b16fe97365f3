// GUI engine: a bitmap seen by controls and painters, and access to its pixels.
#pragma once

#include "gui/engine/ZYQResource.h"

#include <cstdint>

// Pixels are read and written as four bytes red, green, blue, alpha (in that memory order) in a
// uint32. Spelled with one final s, as the rest of the engine knows it.
class ZYQBitmapPixelAcces {
public:
    virtual ~ZYQBitmapPixelAcces() = default;
    virtual void retain() = 0;
    virtual void release() = 0;
    // False when x is beyond the last column or y beyond the last row.
    virtual bool setPosition(uint32_t x, uint32_t y) = 0;
    // Next pixel in the row, or the first of the next row; false at the end.
    virtual bool advance() = 0;
    // Previous pixel, or the last of the previous row; false at the start.
    virtual bool goBack() = 0;
    virtual uint32_t getX() = 0;
    virtual uint32_t getY() = 0;
    virtual void getColor(uint32_t& color) = 0;
    virtual void setColor(uint32_t color) = 0;
};

class ZYQBitmap : public ZYQResource {
public:
    // Size in points.
    virtual double getWidth() = 0;
    virtual double getHeight() = 0;
    // A new pixel access holding one reference, or null for a bitmap without image.
    virtual ZYQBitmapPixelAcces* createPixelAccess(bool alphaPremultiplied) = 0;
};
