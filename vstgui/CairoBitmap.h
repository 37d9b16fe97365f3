// VSTGUI subset: the platform image behind a CBitmap: a cairo ARGB image surface in pixels with
// the scale factor that turns pixels into points.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CPoint.h"

#include <cairo.h>

namespace VSTGUI {

class CairoBitmap : public CBaseObject {
public:
    // A transparent image of size.x by size.y pixels; null when a side is below 1 or too large.
    static SharedPointer<CairoBitmap> create(const CPoint& size);
    // An image decoded from PNG bytes in memory; null when the bytes are no readable PNG.
    static SharedPointer<CairoBitmap> createFromMemory(const void* data, uint32_t size);

    ~CairoBitmap() override;

    cairo_surface_t* getSurface() const { return surface; }
    // Size in pixels.
    CPoint getSize() const;
    double getScaleFactor() const { return scaleFactor; }
    void setScaleFactor(double factor) { scaleFactor = factor > 0. ? factor : 1.; }

private:
    explicit CairoBitmap(cairo_surface_t* surface) : surface(surface) {}

    cairo_surface_t* surface;
    double scaleFactor = 1.;
};

using PlatformBitmapPtr = SharedPointer<CairoBitmap>;

}  // namespace VSTGUI
