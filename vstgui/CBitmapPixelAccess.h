// VSTGUI subset: reading and writing the pixels of a bitmap's first platform image, row by row.
#pragma once

#include "vstgui/CBitmap.h"
#include "vstgui/CColor.h"

namespace VSTGUI {

class CBitmapPixelAccess : public CBaseObject {
public:
    // One reference for the caller; null for a bitmap without an image. With alphaPremultiplied
    // false, colours are read and written with straight (not premultiplied) alpha.
    static CBitmapPixelAccess* create(CBitmap* bitmap, bool alphaPremultiplied = true);
    ~CBitmapPixelAccess() override;

    // False (and no move) when x or y lies outside the image.
    bool setPosition(uint32_t x, uint32_t y);
    // Next pixel of the row, else the first of the next row; false at the end.
    bool operator++();
    // Previous pixel of the row, else the last of the previous row; false at the start.
    bool operator--();
    void getColor(CColor& color) const;
    void setColor(const CColor& color);
    uint32_t getX() const { return x; }
    uint32_t getY() const { return y; }
    uint32_t getBitmapWidth() const { return width; }
    uint32_t getBitmapHeight() const { return height; }

private:
    CBitmapPixelAccess(const PlatformBitmapPtr& image, bool alphaPremultiplied);
    uint32_t* pixel() const;

    PlatformBitmapPtr image;
    bool premultiplied;
    unsigned char* data;
    uint32_t stride;
    uint32_t width;
    uint32_t height;
    uint32_t x = 0;
    uint32_t y = 0;
};

}  // namespace VSTGUI
