/*
 * Carries out each engine drawing call on the VSTGUI context that boundContext returns, after
 * moving its coordinates by originOffset. Shapes, lines, text and clip rectangles are shifted
 * point by point through shifted. Graphics paths and gradient fills are instead drawn under a
 * translation transform, because their coordinates live inside the path. The pen is the only state
 * kept here, and it is stored already shifted. The members are instantiated here for the
 * draw-context and offscreen interfaces only.
 */
#include "gui/adapters/VstguiDrawing.h"

#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/adapters/ZYQGradient_VSTGUI.h"
#include "gui/adapters/ZYQGraphicsPath_VSTGUI.h"
#include "vstgui/CBitmap.h"
#include "vstgui/CGraphicsPath.h"

#include <cmath>

namespace ZYQsonics {

using VSTGUI::CDrawContext;
using VSTGUI::CGraphicsTransform;

namespace {

// Accepts only kZYQDrawStroked through kZYQDrawFilledAndStroked; the shape calls draw nothing for
// any other value.
bool isDrawStyle(ZYQDrawStyle style) { return style >= kZYQDrawStroked && style <= kZYQDrawFilledAndStroked; }

// Passes the engine value on as the same number, and only values that passed isDrawStyle reach it.
VSTGUI::CDrawStyle toDrawStyle(ZYQDrawStyle style) { return static_cast<VSTGUI::CDrawStyle>(style); }

// Left and right map directly; every other value, unknown ones included, centres the text.
VSTGUI::CHoriTxtAlign toAlignment(ZYQTextAlign align) {
    if (align == kZYQAlignLeft)
        return VSTGUI::kLeftText;
    if (align == kZYQAlignRight)
        return VSTGUI::kRightText;
    return VSTGUI::kCenterText;
}

}  // namespace

// Describes one fill for fillGradient. Start and end are the two points of a linear fill, or the
// centre and origin offset of a radial one. Radius is 0 for linear fills.
template <typename I>
struct VstguiDrawing<I>::GradientFill {
    Fill kind;
    ZYQPoint start;
    ZYQPoint end;
    double radius;
    bool evenOdd;
};

// Adds the origin offset, so point (10, 5) with offset (100, 20) reaches VSTGUI as (110, 25).
template <typename I>
VSTGUI::CPoint VstguiDrawing<I>::shifted(const ZYQPoint& p) const {
    const ZYQPoint o = originOffset();
    return {p.x + o.x, p.y + o.y};
}

// All four edges move by the same offset, so width and height are unchanged.
template <typename I>
VSTGUI::CRect VstguiDrawing<I>::shifted(const ZYQRect& r) const {
    const ZYQPoint o = originOffset();
    return {r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

template <typename I>
void VstguiDrawing<I>::setLineWidth(double width) {
    if (auto* context = boundContext())
        context->setLineWidth(width);
}

// The cap and join numbers are cast straight to VSTGUI's enumerations. A null dash array forces a
// count of 0, so VSTGUI never reads from it.
template <typename I>
void VstguiDrawing<I>::setLineStyle(int32_t cap, int32_t join, double dashPhase, uint32_t dashCount,
                                    const double* dashLengths) {
    if (auto* context = boundContext()) {
        context->setLineStyle(VSTGUI::CLineStyle(static_cast<VSTGUI::CLineStyle::LineCap>(cap),
                                                 static_cast<VSTGUI::CLineStyle::LineJoin>(join), dashPhase,
                                                 dashLengths ? dashCount : 0u, dashLengths));
    }
}

template <typename I>
void VstguiDrawing<I>::setLineStyleSolid() {
    if (auto* context = boundContext())
        context->setLineStyle(VSTGUI::kLineSolid);
}

// The pen is stored already shifted, so lineTo hands it to VSTGUI without shifting again. It moves
// even when no context is bound.
template <typename I>
void VstguiDrawing<I>::moveTo(const ZYQPoint& point) {
    const auto p = shifted(point);
    pen = {p.x, p.y};
}

// Draws from the previous pen to the new point and leaves the pen there, so chained calls draw a
// connected line.
template <typename I>
void VstguiDrawing<I>::lineTo(const ZYQPoint& point) {
    const ZYQPoint from = pen;
    moveTo(point);
    if (auto* context = boundContext())
        context->drawLine(toCPoint(from), toCPoint(pen));
}

// Leaves the pen at the shifted end point, so a following lineTo continues from there.
template <typename I>
void VstguiDrawing<I>::drawLine(const ZYQPoint& start, const ZYQPoint& end) {
    moveTo(end);
    if (auto* context = boundContext())
        context->drawLine(shifted(start), shifted(end));
}

// Unlike drawLine, this leaves the pen where it was.
template <typename I>
void VstguiDrawing<I>::drawLineCoords(double& x1, double& y1, double& x2, double& y2) {
    if (auto* context = boundContext())
        context->drawLine(shifted(ZYQPoint{x1, y1}), shifted(ZYQPoint{x2, y2}));
}

// Draws nothing when unbound or when the style is out of range; drawArc, drawEllipse and
// drawPolygon use the same check.
template <typename I>
void VstguiDrawing<I>::drawRect(const ZYQRect& rect, ZYQDrawStyle style) {
    auto* context = boundContext();
    if (context && isDrawStyle(style))
        context->drawRect(shifted(rect), toDrawStyle(style));
}

// The angles go to VSTGUI unchanged.
template <typename I>
void VstguiDrawing<I>::drawArc(const ZYQRect& rect, float startAngle, float endAngle, ZYQDrawStyle style) {
    auto* context = boundContext();
    if (context && isDrawStyle(style))
        context->drawArc(shifted(rect), startAngle, endAngle, toDrawStyle(style));
}

template <typename I>
void VstguiDrawing<I>::drawEllipse(const ZYQRect& rect, ZYQDrawStyle style) {
    auto* context = boundContext();
    if (context && isDrawStyle(style))
        context->drawEllipse(shifted(rect), toDrawStyle(style));
}

template <typename I>
void VstguiDrawing<I>::drawPoint(const ZYQPoint& point, const ZYQColor& color) {
    if (auto* context = boundContext())
        context->drawPoint(shifted(point), toCColor(color));
}

// The square reaches size/4 on each side of the point. Size 8 at (10, 10) fills 8,8 to 12,12 in
// the current fill colour.
template <typename I>
void VstguiDrawing<I>::drawDot(const ZYQPoint& point, double size) {
    const double half = size * 0.25;
    drawRect(ZYQRect{point.x - half, point.y - half, point.x + half, point.y + half}, kZYQDrawFilled);
}

// The colour is set inside a saved global state, so the caller's fill colour is back afterwards.
// The filled square is half a unit wide around the point.
template <typename I>
void VstguiDrawing<I>::drawPixel(const ZYQPoint& point, const ZYQColor& color) {
    auto* context = boundContext();
    if (!context)
        return;
    context->saveGlobalState();
    context->setFillColor(toCColor(color));
    context->drawRect(shifted(ZYQRect{point.x - 0.25, point.y - 0.25, point.x + 0.25, point.y + 0.25}),
                      VSTGUI::kDrawFilled);
    context->restoreGlobalState();
}

template <typename I>
void VstguiDrawing<I>::drawPolygon(const ZYQPoint* points, int32_t count, ZYQDrawStyle style) {
    auto* context = boundContext();
    if (!context || !isDrawStyle(style))
        return;
    // With null points, or a count of 0 or less, the list stays empty and an empty polygon is
    // still handed to VSTGUI.
    CDrawContext::PointList list;
    if (points && count > 0) {
        list.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            list.push_back(shifted(points[i]));
    }
    context->drawPolygon(list, toDrawStyle(style));
}

// Only a CZYQBitmapWrapper holding a VSTGUI bitmap is drawn. The destination is shifted, but the
// offset inside the bitmap is not.
template <typename I>
void VstguiDrawing<I>::drawBitmap(ZYQBitmap* bitmap, const ZYQRect& dest, const ZYQPoint& offset, float alpha) {
    auto* context = boundContext();
    auto* wrapper = dynamic_cast<CZYQBitmapWrapper*>(bitmap);
    if (context && wrapper && wrapper->getBitmap())
        wrapper->getBitmap()->draw(context, shifted(dest), toCPoint(offset), alpha);
}

// The final true asks VSTGUI for antialiased text; drawStringAt passes the same flag.
template <typename I>
void VstguiDrawing<I>::drawString(const char* text, const ZYQRect& rect, ZYQTextAlign align) {
    if (auto* context = boundContext())
        context->drawString(text, shifted(rect), toAlignment(align), true);
}

template <typename I>
void VstguiDrawing<I>::drawStringAt(const char* text, const ZYQPoint& point) {
    if (auto* context = boundContext())
        context->drawString(text, shifted(point), true);
}

// A font that is not a CZYQFontWrapper, or has no description, leaves the context's font as it
// was. The size and style come from the description itself.
template <typename I>
void VstguiDrawing<I>::setFont(ZYQFont* font) {
    auto* context = boundContext();
    auto* wrapper = dynamic_cast<CZYQFontWrapper*>(font);
    if (!context || !wrapper || !wrapper->getFontDesc())
        return;
    CZYQFontDesc* description = wrapper->getFontDesc();
    context->setFont(description, description->getSize(), description->getStyle());
}

template <typename I>
void VstguiDrawing<I>::clearRect(const ZYQRect& rect) {
    if (auto* context = boundContext())
        context->clearRect(shifted(rect));
}

// The angle is in degrees, so 90 becomes π/2 radians. The rotation is centred at the shifted
// anchor, and the text box runs from -boxHeight to 0 in rotated coordinates, so it ends at the
// anchor.
template <typename I>
void VstguiDrawing<I>::drawRotatedString(const char* text, const ZYQPoint& anchor, double& angle,
                                         const ZYQColor& background, double height) {
    auto* context = boundContext();
    if (!context)
        return;
    const double width = context->getStringWidth(text);
    double boxHeight = height;
    // A height of 0 or less falls back to the current font's size, or to 12 when no font is set.
    if (boxHeight <= 0.)
        boxHeight = context->getFont() ? context->getFont()->getSize() : 12.;
    context->saveGlobalState();
    const double a = angle * M_PI / 180.;
    const VSTGUI::CPoint origin = shifted(anchor);
    const CGraphicsTransform rotation(std::cos(a), -std::sin(a), std::sin(a), std::cos(a), origin.x, origin.y);
    {
        CDrawContext::Transform transform(*context, rotation);
        VSTGUI::CRect box(0., -boxHeight, width, 0.);
        // Only a background with non-zero alpha is painted. It widens the box by 4 units to the
        // right, which also widens the area the centred text is placed in.
        if (background.alpha != 0) {
            box.right = width + 4.;
            context->setFillColor(toCColor(background));
            context->drawRect(box, VSTGUI::kDrawFilled);
        }
        context->drawString(text, box, VSTGUI::kCenterText, true);
        context->restoreGlobalState();
    }
}

template <typename I>
void VstguiDrawing<I>::setFillColor(const ZYQColor& color) {
    if (auto* context = boundContext())
        context->setFillColor(toCColor(color));
}

template <typename I>
void VstguiDrawing<I>::setFrameColor(const ZYQColor& color) {
    if (auto* context = boundContext())
        context->setFrameColor(toCColor(color));
}

template <typename I>
void VstguiDrawing<I>::setFontColor(const ZYQColor& color) {
    if (auto* context = boundContext())
        context->setFontColor(toCColor(color));
}

template <typename I>
void VstguiDrawing<I>::setGlobalAlpha(double alpha) {
    if (auto* context = boundContext())
        context->setGlobalAlpha(static_cast<float>(alpha));
}

// Reports 1 when no context is bound.
template <typename I>
double VstguiDrawing<I>::getGlobalAlpha() {
    auto* context = boundContext();
    return context ? context->getGlobalAlpha() : 1.;
}

template <typename I>
void VstguiDrawing<I>::setClipRect(const ZYQRect& rect) {
    if (auto* context = boundContext())
        context->setClipRect(shifted(rect));
}

// The caller's rect is overwritten. It is empty when unbound; otherwise it is VSTGUI's clip with
// the offset taken off again, in the coordinates that setClipRect takes.
template <typename I>
ZYQRect& VstguiDrawing<I>::getClipRect(ZYQRect& rect) {
    rect = ZYQRect{};
    if (auto* context = boundContext()) {
        VSTGUI::CRect clip;
        context->getClipRect(clip);
        const ZYQPoint o = originOffset();
        rect = ZYQRect{clip.left - o.x, clip.top - o.y, clip.right - o.x, clip.bottom - o.y};
    }
    return rect;
}

template <typename I>
void VstguiDrawing<I>::resetClipRect() {
    if (auto* context = boundContext())
        context->resetClipRect();
}

template <typename I>
void VstguiDrawing<I>::beginDraw() {
    if (auto* context = boundContext())
        context->beginDraw();
}

template <typename I>
void VstguiDrawing<I>::endDraw() {
    if (auto* context = boundContext())
        context->endDraw();
}

// The raw number goes straight to CDrawMode's constructor.
template <typename I>
void VstguiDrawing<I>::setDrawMode(uint32_t mode) {
    if (auto* context = boundContext())
        context->setDrawMode(VSTGUI::CDrawMode(mode));
}

// Reports 0 when no context is bound.
template <typename I>
double VstguiDrawing<I>::getStringWidth(const char* text) {
    auto* context = boundContext();
    return context ? context->getStringWidth(text) : 0.;
}

// Needs no bound context; the result comes from ZYQGradient_VSTGUI::create and can be null.
template <typename I>
ZYQGradient* VstguiDrawing<I>::createGradient(const ZYQColor& color1, const ZYQColor& color2, double start1,
                                              double start2) {
    return ZYQGradient_VSTGUI::create(color1, color2, start1, start2);
}

// Null when unbound, because the VSTGUI path is made by the context.
template <typename I>
ZYQGraphicsPath* VstguiDrawing<I>::createGraphicsPath() {
    auto* context = boundContext();
    return context ? new ZYQGraphicsPath_VSTGUI(context->createGraphicsPath()) : nullptr;
}

// The path's points are not shifted. The translation by the origin offset stays in force until the
// transform object leaves scope at return.
template <typename I>
void VstguiDrawing<I>::drawGraphicsPath(ZYQGraphicsPath* path, int32_t mode) {
    auto* context = boundContext();
    auto* vstguiPath = dynamic_cast<ZYQGraphicsPath_VSTGUI*>(path);
    if (!context || !vstguiPath || !vstguiPath->getPath())
        return;
    const ZYQPoint o = originOffset();
    CDrawContext::Transform transform(*context, CGraphicsTransform().translate(o.x, o.y));
    // Mode 0 or less fills, 1 fills with the even-odd rule, and 2 or more strokes.
    const auto drawMode = mode <= 0   ? CDrawContext::kPathFilled
                          : mode == 1 ? CDrawContext::kPathFilledEvenOdd
                                      : CDrawContext::kPathStroked;
    context->drawGraphicsPath(vstguiPath->getPath(), drawMode);
}

// The shared body of the four public fills, which draw nothing unless the context, path and
// gradient are all VSTGUI-backed and non-null.
template <typename I>
void VstguiDrawing<I>::fillGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const GradientFill& fill,
                                    const ZYQTransform* transform) {
    auto* context = boundContext();
    auto* vstguiPath = dynamic_cast<ZYQGraphicsPath_VSTGUI*>(path);
    auto* vstguiGradient = dynamic_cast<ZYQGradient_VSTGUI*>(gradient);
    if (!context || !vstguiPath || !vstguiPath->getPath() || !vstguiGradient || !vstguiGradient->getGradient())
        return;
    const ZYQPoint o = originOffset();
    CDrawContext::Transform offsetTransform(*context, CGraphicsTransform().translate(o.x, o.y));
    // The offset transform is pushed before the caller's, and both are popped in reverse order at
    // return. Without a caller transform an identity is pushed, so the pairing is the same.
    CDrawContext::Transform callerTransform(*context, transform ? toCTransform(*transform) : CGraphicsTransform());
    // The points are converted without shifting, because the pushed transforms already carry the
    // offset.
    if (fill.kind == Fill::linear) {
        context->fillLinearGradient(vstguiPath->getPath(), *vstguiGradient->getGradient(), toCPoint(fill.start),
                                    toCPoint(fill.end), fill.evenOdd);
    } else {
        // For a radial fill, start is the centre and end is the origin offset that VSTGUI takes.
        context->fillRadialGradient(vstguiPath->getPath(), *vstguiGradient->getGradient(), toCPoint(fill.start),
                                    fill.radius, toCPoint(fill.end), fill.evenOdd);
    }
}

template <typename I>
void VstguiDrawing<I>::fillLinearGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& start,
                                          const ZYQPoint& end, bool evenOdd) {
    fillGradient(path, gradient, GradientFill{Fill::linear, start, end, 0., evenOdd}, nullptr);
}

template <typename I>
void VstguiDrawing<I>::fillLinearGradientTransformed(ZYQGraphicsPath* path, ZYQGradient* gradient,
                                                     const ZYQPoint& start, const ZYQPoint& end, bool evenOdd,
                                                     const ZYQTransform& transform) {
    fillGradient(path, gradient, GradientFill{Fill::linear, start, end, 0., evenOdd}, &transform);
}

template <typename I>
void VstguiDrawing<I>::fillRadialGradient(ZYQGraphicsPath* path, ZYQGradient* gradient, const ZYQPoint& center,
                                          double radius, const ZYQPoint& originOffset, bool evenOdd) {
    // The centre goes in start, the radial origin offset in end, and the radius is kept.
    fillGradient(path, gradient, GradientFill{Fill::radial, center, originOffset, radius, evenOdd}, nullptr);
}

template <typename I>
void VstguiDrawing<I>::fillRadialGradientTransformed(ZYQGraphicsPath* path, ZYQGradient* gradient,
                                                     const ZYQPoint& center, double radius,
                                                     const ZYQPoint& originOffset, bool evenOdd,
                                                     const ZYQTransform& transform) {
    fillGradient(path, gradient, GradientFill{Fill::radial, center, originOffset, radius, evenOdd}, &transform);
}

// Explicit instantiations matching the extern declarations in the header; no other Interface gets
// these member definitions.
template class VstguiDrawing<ZYQDrawContext>;
template class VstguiDrawing<ZYQOffscreenContext>;

}  // namespace ZYQsonics
