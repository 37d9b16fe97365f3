/*
 * Holds one platform image per scale factor and reports its size in points from the first image.
 * Drawing is handed to the draw context, and the best image for a display scale is picked by
 * scanning all images.
 */
#include "vstgui/CBitmap.h"

#include "vstgui/CDrawContext.h"

namespace VSTGUI {

CBitmap::CBitmap(CCoord width, CCoord height) {
    // If the image cannot be made, the bitmap stays empty and measures 0 x 0.
    if (auto image = CairoBitmap::create(CPoint(width, height)))
        bitmaps.push_back(image);
}

CBitmap::CBitmap(const PlatformBitmapPtr& platformBitmap) {
    if (platformBitmap)
        bitmaps.push_back(platformBitmap);
}

void CBitmap::draw(CDrawContext* context, const CRect& rect, const CPoint& offset, float alpha) {
    if (context)
        context->drawBitmap(this, rect, offset, alpha);
}

CCoord CBitmap::getWidth() const {
    if (bitmaps.empty())
        return 0.;
    // E.g. an image 200 pixels wide at scale factor 2 measures 100 points.
    return bitmaps.front()->getSize().x / bitmaps.front()->getScaleFactor();
}

CCoord CBitmap::getHeight() const {
    if (bitmaps.empty())
        return 0.;
    return bitmaps.front()->getSize().y / bitmaps.front()->getScaleFactor();
}

bool CBitmap::addBitmap(const PlatformBitmapPtr& platformBitmap) {
    if (!platformBitmap)
        return false;
    for (const auto& image : bitmaps) {
        if (image->getScaleFactor() == platformBitmap->getScaleFactor())
            return false;
    }
    bitmaps.push_back(platformBitmap);
    return true;
}

PlatformBitmapPtr CBitmap::getPlatformBitmap() const {
    return bitmaps.empty() ? PlatformBitmapPtr() : bitmaps.front();
}

PlatformBitmapPtr CBitmap::getBestPlatformBitmapForScaleFactor(double scaleFactor) const {
    PlatformBitmapPtr best;
    PlatformBitmapPtr largest;
    for (const auto& image : bitmaps) {
        const double factor = image->getScaleFactor();
        // E.g. with images at 1 and 2, a request for 1.5 gets 2, a request for 1 gets 1, and a
        // request for 3 falls back to the largest, 2.
        if (factor >= scaleFactor && (!best || factor < best->getScaleFactor()))
            best = image;
        if (!largest || factor > largest->getScaleFactor())
            largest = image;
    }
    return best ? best : largest;
}

}  // namespace VSTGUI
