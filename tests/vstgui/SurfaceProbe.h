// Test helpers: reading pixels of an offscreen context (two pixels per point).
#pragma once

#include "vstgui/CBitmapPixelAccess.h"
#include "vstgui/COffscreenContext.h"

#include <gtest/gtest.h>

namespace probe {

constexpr double kScale = 2.;

inline VSTGUI::SharedPointer<VSTGUI::COffscreenContext> makeSurface(double width = 40., double height = 40.) {
    auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(width, height), kScale);
    context->setDrawMode(VSTGUI::CDrawMode(VSTGUI::kAntiAliasing | VSTGUI::kNonIntegralMode));
    return context;
}

// The colour (premultiplied) of the pixel under the point (x, y) in points.
inline VSTGUI::CColor pixelAt(VSTGUI::COffscreenContext& context, double x, double y) {
    context.endDraw();
    VSTGUI::CBitmapPixelAccess* access = VSTGUI::CBitmapPixelAccess::create(context.getBitmap());
    VSTGUI::CColor color(0, 0, 0, 0);
    if (access->setPosition(static_cast<uint32_t>(x * kScale), static_cast<uint32_t>(y * kScale)))
        access->getColor(color);
    access->forget();
    return color;
}

inline uint8_t alphaAt(VSTGUI::COffscreenContext& context, double x, double y) {
    return pixelAt(context, x, y).alpha;
}

// The box (in points) of all pixels with alpha above the threshold; empty when none.
inline VSTGUI::CRect paintedBox(VSTGUI::COffscreenContext& context, uint8_t threshold = 40) {
    context.endDraw();
    VSTGUI::CBitmapPixelAccess* access = VSTGUI::CBitmapPixelAccess::create(context.getBitmap());
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    do {
        VSTGUI::CColor c;
        access->getColor(c);
        if (c.alpha > threshold) {
            left = std::min(left, double(access->getX()));
            right = std::max(right, double(access->getX() + 1));
            top = std::min(top, double(access->getY()));
            bottom = std::max(bottom, double(access->getY() + 1));
        }
    } while (++(*access));
    access->forget();
    if (right < left)
        return {};
    return {left / kScale, top / kScale, right / kScale, bottom / kScale};
}

}  // namespace probe
