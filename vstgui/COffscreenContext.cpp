/*
 * Creates an offscreen draw context backed by a new cairo image bitmap sized in pixels for the
 * scale factor, and keeps the bitmap so the caller can read back what was drawn.
 */
#include "vstgui/COffscreenContext.h"

#include <cmath>

namespace VSTGUI {

SharedPointer<COffscreenContext> COffscreenContext::create(const CPoint& size, double scaleFactor) {
    // The negated comparisons also reject NaN sizes.
    if (!(size.x >= 1. && size.y >= 1.))
        return {};
    // A zero, negative or NaN scale factor falls back to 1.
    if (!(scaleFactor > 0.))
        scaleFactor = 1.;
    // Pixel sides round up. For example, 10.3 points at scale 1.5 gives ceil(15.45) = 16 pixels.
    auto image = CairoBitmap::create(CPoint(std::ceil(size.x * scaleFactor), std::ceil(size.y * scaleFactor)));
    if (!image)
        return {};
    image->setScaleFactor(scaleFactor);
    auto bitmap = makeOwned<CBitmap>(image);
    cairo_t* cr = cairo_create(image->getSurface());
    auto* context = new COffscreenContext(cr, bitmap, size, scaleFactor);
    cairo_destroy(cr);
    // The false flag adopts the new object's initial reference instead of adding a second one.
    return SharedPointer<COffscreenContext>(context, false);
}

COffscreenContext::COffscreenContext(cairo_t* cr, const SharedPointer<CBitmap>& bitmap, const CPoint& size,
                                     double scaleFactor)
    : CDrawContext(cr, CRect(0., 0., size.x, size.y), scaleFactor), bitmap(bitmap) {}

}  // namespace VSTGUI
