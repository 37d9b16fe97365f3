// VSTGUI subset: a draw context that draws into a bitmap of its own.
#pragma once

#include "vstgui/CBitmap.h"
#include "vstgui/CDrawContext.h"

namespace VSTGUI {

class COffscreenContext : public CDrawContext {
public:
    // A transparent surface of size (points) at the scale factor; null when a side is below 1.
    static SharedPointer<COffscreenContext> create(const CPoint& size, double scaleFactor = 1.);

    CBitmap* getBitmap() const { return bitmap.get(); }
    CCoord getWidth() const { return getSurfaceRect().getWidth(); }
    CCoord getHeight() const { return getSurfaceRect().getHeight(); }

private:
    COffscreenContext(cairo_t* cr, const SharedPointer<CBitmap>& bitmap, const CPoint& size, double scaleFactor);

    SharedPointer<CBitmap> bitmap;
};

}  // namespace VSTGUI
