// VSTGUI subset: a bitmap in points, backed by one or more platform images (one per scale factor).
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CRect.h"
#include "vstgui/CairoBitmap.h"

#include <vector>

namespace VSTGUI {

class CDrawContext;

class CBitmap : public CBaseObject {
public:
    CBitmap() = default;
    // A transparent bitmap of width x height points at scale factor 1.
    CBitmap(CCoord width, CCoord height);
    explicit CBitmap(const PlatformBitmapPtr& platformBitmap);

    // Draws the bitmap area starting at offset (points) into rect with the alpha (0 to 1).
    virtual void draw(CDrawContext* context, const CRect& rect, const CPoint& offset = CPoint(0, 0),
                      float alpha = 1.f);
    // Size in points: the first platform image's pixel size divided by its scale factor.
    virtual CCoord getWidth() const;
    virtual CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }

    // Adds an image; refused when one of the same scale factor is already there.
    bool addBitmap(const PlatformBitmapPtr& platformBitmap);
    PlatformBitmapPtr getPlatformBitmap() const;
    // The image whose scale factor is the smallest one at or above the factor, else the largest.
    PlatformBitmapPtr getBestPlatformBitmapForScaleFactor(double scaleFactor) const;

protected:
    std::vector<PlatformBitmapPtr> bitmaps;
};

}  // namespace VSTGUI
