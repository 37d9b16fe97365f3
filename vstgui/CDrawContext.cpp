/*
 * Draws on a cairo context in points. Each drawing call brackets its work with begin and end:
 * begin saves the cairo state, resets to the base matrix (device matrix scaled to points), clips
 * to the current clip held in surface coordinates, then applies the current transform; end drops
 * the path and restores. Drawing state and transforms live on two vectors whose last entry is
 * current, and each keeps its first entry for good. Integral draw mode snaps coordinates to device
 * pixels before they reach cairo, and text is made valid UTF-8 before it is measured or drawn.
 */
#include "vstgui/CDrawContext.h"

#include "vstgui/CBitmap.h"
#include "vstgui/CGradient.h"
#include "vstgui/CGraphicsPath.h"
#include "vstgui/UTF8Text.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

const CLineStyle kLineSolid;
// Dash lengths are scaled by the line width in strokePath, so this alternates one line width on
// and one off.
const CLineStyle kLineOnOffDash(CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0., {1., 1.});

namespace {

double degreesToRadians(double degrees) { return degrees * M_PI / 180.; }

void setCairoMatrix(cairo_t* cr, const CGraphicsTransform& t) {
    cairo_matrix_t m;
    // cairo_matrix_init takes xx, yx, xy, yy, x0, y0, so m21 becomes yx and m12 becomes xy;
    // cairo_transform multiplies this onto cairo's current matrix instead of replacing it.
    cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
    cairo_transform(cr, &m);
}

// The bounding box of the rect's four corners under the transform.
CRect transformBounds(const CGraphicsTransform& t, const CRect& r) {
    const CPoint corners[4] = {r.getTopLeft(), r.getTopRight(), r.getBottomLeft(), r.getBottomRight()};
    // The box starts as the first transformed corner with zero size so min and max begin from a
    // real point; e.g. a scale of 2 with an offset of 5 turns (0, 0, 10, 20) into (5, 5, 25, 45).
    CRect box(t.transform(corners[0]), CPoint());
    box.right = box.left;
    box.bottom = box.top;
    for (const CPoint& corner : corners) {
        const CPoint p = t.transform(corner);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

bool isDrawStyle(CDrawStyle style) {
    // Any other style makes the callers draw nothing.
    return style == kDrawStroked || style == kDrawFilled || style == kDrawFilledAndStroked;
}

}  // namespace

CDrawContext::CDrawContext(cairo_t* context, const CRect& surfaceRect, double scaleFactor)
    : cr(cairo_reference(context)), surfaceRect(surfaceRect), scaleFactor(scaleFactor > 0. ? scaleFactor : 1.) {
    cairo_get_matrix(cr, &baseMatrix);
    // Scaling the incoming device matrix makes one unit one point; this base matrix is what begin
    // and the text measurements return to.
    cairo_matrix_scale(&baseMatrix, this->scaleFactor, this->scaleFactor);
    // One state and one transform are pushed up front so state() and getCurrentTransform() always
    // have an entry to return.
    states.emplace_back();
    state().clip = surfaceRect;
    transforms.emplace_back();
}

CDrawContext::~CDrawContext() { cairo_destroy(cr); }

bool CDrawContext::begin(bool antialias) {
    // A failed cairo context or a singular transform (determinant 0, such as a scale of 0) draws
    // nothing, and so does an empty clip.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS || getCurrentTransform().determinant() == 0.)
        return false;
    const CRect& clip = state().clip;
    if (clip.isEmpty())
        return false;
    // The clip is set under the base matrix because it is in surface coordinates; only then is the
    // current transform applied for the drawing itself. This cairo_save pairs with the
    // cairo_restore in end.
    cairo_save(cr);
    cairo_set_matrix(cr, &baseMatrix);
    cairo_new_path(cr);
    cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
    cairo_clip(cr);
    setCairoMatrix(cr, getCurrentTransform());
    cairo_set_antialias(cr, antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    return true;
}

void CDrawContext::end() {
    // cairo_restore does not reset the path, so it is cleared first; otherwise a path kept by
    // fill_preserve or stroke_preserve would spill into the next operation.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void CDrawContext::setSourceColor(const CColor& color) {
    // Global alpha multiplies the colour's alpha: alpha 128 with global alpha 0.5 gives 128 / 255
    // x 0.5, about 0.25.
    cairo_set_source_rgba(cr, color.red / 255., color.green / 255., color.blue / 255.,
                          color.alpha / 255. * state().globalAlpha);
}

void CDrawContext::strokePath() {
    const CLineStyle& style = state().lineStyle;
    const double width = state().lineWidth;
    cairo_set_line_width(cr, width);
    static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
    static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
    // Cap and join values are clamped to 0..2 to index the tables, so an out-of-range value falls
    // on the nearest end.
    cairo_set_line_cap(cr, caps[std::clamp<int>(style.getLineCap(), 0, 2)]);
    cairo_set_line_join(cr, joins[std::clamp<int>(style.getLineJoin(), 0, 2)]);
    // Dash lengths are multiples of the line width; cairo refuses negative or all-zero dashes.
    std::vector<double> dashes;
    bool anyPositive = false;
    for (double length : style.getDashLengths()) {
        // E.g. line width 3 with lengths {1, 2} gives dashes of 3 and 6 units; the phase is scaled
        // the same way.
        dashes.push_back(std::max(0., length * width));
        anyPositive = anyPositive || length > 0.;
    }
    if (anyPositive)
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), style.getDashPhase() * width);
    else
        cairo_set_dash(cr, nullptr, 0, 0.);
    setSourceColor(state().frameColor);
    // The path is kept so a caller can still use it; end clears it.
    cairo_stroke_preserve(cr);
}

void CDrawContext::fillAndOrStroke(CDrawStyle style) {
    // The fill goes first so the stroke lies on top of the fill's edge, and fill_preserve leaves
    // the path for that stroke.
    if (style != kDrawStroked) {
        setSourceColor(state().fillColor);
        cairo_fill_preserve(cr);
    }
    if (style != kDrawFilled)
        strokePath();
}

// In integral mode, coordinates snap to whole device pixels (to pixel centres for strokes of
// an odd pixel width) so that lines stay sharp; only without rotation or shear.
CPoint CDrawContext::alignToPixel(const CPoint& p, bool stroked) const {
    const CGraphicsTransform& t = getCurrentTransform();
    if (!state().drawMode.integralMode() || t.m12 != 0. || t.m21 != 0.)
        return p;
    const double sx = t.m11 * scaleFactor;
    const double sy = t.m22 * scaleFactor;
    // E.g. scale factor 2, identity transform, line width 1.5, stroked: the device width is 3
    // pixels, odd, so x = 10.3 becomes 20.6, floors to 20, gains 0.5 to sit on the pixel centre
    // 20.5, and maps back to 10.25 points.
    double dx = (p.x * t.m11 + t.dx) * scaleFactor;
    double dy = (p.y * t.m22 + t.dy) * scaleFactor;
    // At scale factor 1 a width of 1 is odd and gets the half-pixel shift; at scale factor 2 it
    // becomes 2 pixels, even, and snaps to pixel edges.
    const long pixelWidth = std::lround(state().lineWidth * std::fabs(sx));
    const double half = (stroked && pixelWidth % 2 == 1) ? 0.5 : 0.;
    // A coordinate that maps onto a pixel edge up to rounding error (a rectangle scaled down by
    // the zoom and back up) stays on that edge instead of falling one pixel short.
    constexpr double kTolerance = 1e-6;
    dx = std::floor(dx + kTolerance) + half;
    dy = std::floor(dy + kTolerance) + half;
    return {(dx / scaleFactor - t.dx) * scaleFactor / sx, (dy / scaleFactor - t.dy) * scaleFactor / sy};
}

CRect CDrawContext::alignToPixels(const CRect& r, bool stroked) const {
    // Corners snap on their own, so the width or height can change by a fraction of a device
    // pixel.
    const CPoint a = alignToPixel(r.getTopLeft(), stroked);
    const CPoint b = alignToPixel(r.getBottomRight(), stroked);
    return {a.x, a.y, b.x, b.y};
}

void CDrawContext::drawLine(const CPoint& start, const CPoint& end) {
    if (!begin(state().drawMode.antiAliasing()))
        return;
    const CPoint a = alignToPixel(start, true);
    const CPoint b = alignToPixel(end, true);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    strokePath();
    this->end();
}

void CDrawContext::drawPolygon(const PointList& points, CDrawStyle drawStyle) {
    if (points.size() < 2 || !isDrawStyle(drawStyle) || !begin(state().drawMode.antiAliasing()))
        return;
    const bool stroked = drawStyle != kDrawFilled;
    // On an empty path the first cairo_line_to acts as a move, so no separate cairo_move_to is
    // needed.
    for (const auto& point : points) {
        const CPoint p = alignToPixel(point, stroked);
        cairo_line_to(cr, p.x, p.y);
    }
    // Only filling closes the path; a stroked-only polygon stays open, while a filled-and-stroked
    // one is closed for both.
    if (drawStyle != kDrawStroked) {
        cairo_close_path(cr);
        setSourceColor(state().fillColor);
        cairo_fill_preserve(cr);
    }
    if (drawStyle != kDrawFilled)
        strokePath();
    end();
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle drawStyle) {
    if (!isDrawStyle(drawStyle) || !begin(state().drawMode.antiAliasing()))
        return;
    CRect r(rect);
    // Normalising lets a rect with left above right or top below bottom still draw.
    r.normalize();
    if (drawStyle != kDrawStroked) {
        // Fill corners snap to pixel edges, stroke corners to centres for odd widths, so the fill
        // covers whole pixels and a one-pixel border stays sharp; cairo_fill consumes the path, so
        // the stroke builds its own rectangle.
        const CRect fillRect = alignToPixels(r, false);
        cairo_rectangle(cr, fillRect.left, fillRect.top, fillRect.getWidth(), fillRect.getHeight());
        setSourceColor(state().fillColor);
        cairo_fill(cr);
    }
    if (drawStyle != kDrawFilled) {
        const CRect strokeRect = alignToPixels(r, true);
        cairo_rectangle(cr, strokeRect.left, strokeRect.top, strokeRect.getWidth(), strokeRect.getHeight());
        strokePath();
    }
    end();
}

void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle drawStyle) {
    drawEllipticalArc(rect, degreesToRadians(startAngle), degreesToRadians(endAngle), drawStyle, false);
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle drawStyle) {
    drawEllipticalArc(rect, 0., 2. * M_PI, drawStyle, true);
}

void CDrawContext::drawEllipticalArc(const CRect& rect, double startRadians, double endRadians,
                                     CDrawStyle drawStyle, bool wholeEllipse) {
    CRect r(rect);
    r.normalize();
    if (!isDrawStyle(drawStyle) || r.isEmpty() || !begin(state().drawMode.antiAliasing()))
        return;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    // The unit circle drawn under this translate and scale becomes the ellipse inscribed in rect.
    cairo_translate(cr, r.left + r.getWidth() / 2., r.top + r.getHeight() / 2.);
    cairo_scale(cr, r.getWidth() / 2., r.getHeight() / 2.);
    // A filled arc starts at the centre and closes back to it as a wedge; a stroked-only arc stays
    // open; a whole ellipse is closed in every style.
    const bool slice = drawStyle != kDrawStroked && !wholeEllipse;
    if (slice)
        cairo_move_to(cr, 0., 0.);
    cairo_arc(cr, 0., 0., 1., startRadians, endRadians);
    if (slice || wholeEllipse)
        cairo_close_path(cr);
    // The matrix is restored before filling and stroking so the line width is not stretched along
    // with the ellipse.
    cairo_set_matrix(cr, &saved);
    fillAndOrStroke(drawStyle);
    end();
}

void CDrawContext::drawPoint(const CPoint& point, const CColor& color) {
    if (!begin(false))
        return;
    // Under the base matrix alone, 1 / scaleFactor points is one device pixel: a 0.5-point square
    // at scale factor 2.
    const double pixel = 1. / scaleFactor;
    cairo_rectangle(cr, point.x, point.y, pixel, pixel);
    setSourceColor(color);
    cairo_fill(cr);
    end();
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) {
    if (!bitmap)
        return;
    // The variant is chosen for the effective scale, the device scale times the transform's x
    // scale; scale factor 2 with an m11 of 1.5 asks for 3.
    PlatformBitmapPtr image = bitmap->getBestPlatformBitmapForScaleFactor(scaleFactor * getCurrentTransform().m11);
    CRect r(dest);
    r.normalize();
    if (!image || r.isEmpty() || !begin(true))
        return;
    // Clipped to dest, then shifted so offset lands on dest's top-left, then scaled down by the
    // image's own factor so a 2x image 200 pixels wide spans 100 points.
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_clip(cr);
    cairo_translate(cr, r.left - offset.x, r.top - offset.y);
    const double imageScale = image->getScaleFactor();
    cairo_scale(cr, 1. / imageScale, 1. / imageScale);
    cairo_set_source_surface(cr, image->getSurface(), 0., 0.);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // The product of both alphas is clamped so an out-of-range argument still paints.
    cairo_paint_with_alpha(cr, std::clamp(alpha * state().globalAlpha, 0.f, 1.f));
    end();
}

void CDrawContext::clearRect(const CRect& rect) {
    CRect r(rect);
    r.normalize();
    if (!begin(false))
        return;
    // CLEAR ignores the source and makes the covered pixels transparent; the operator is part of
    // the cairo state, so end's restore puts the previous one back.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
    cairo_fill(cr);
    end();
}

CGraphicsPath* CDrawContext::createGraphicsPath() { return new CGraphicsPath(); }

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode, CGraphicsTransform* transformation) {
    if (!path || !begin(state().drawMode.antiAliasing()))
        return;
    if (transformation)
        setCairoMatrix(cr, *transformation);
    path->replay(cr);
    if (mode == kPathStroked) {
        strokePath();
    } else {
        // Stroking ignores the fill rule; the two fill modes choose even-odd or winding.
        cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        setSourceColor(state().fillColor);
        cairo_fill_preserve(cr);
    }
    end();
}

void CDrawContext::fillWithGradient(CGraphicsPath* path, cairo_pattern_t* pattern, const CGradient& gradient,
                                    bool evenOdd, CGraphicsTransform* transformation) {
    // Stop positions are clamped to 0..1 and global alpha is folded into each stop's alpha.
    for (const auto& [position, color] : gradient.getColorStops()) {
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(position, 0., 1.), color.red / 255., color.green / 255.,
                                          color.blue / 255., color.alpha / 255. * state().globalAlpha);
    }
    if (path && begin(state().drawMode.antiAliasing())) {
        if (transformation)
            setCairoMatrix(cr, *transformation);
        path->replay(cr);
        cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_set_source(cr, pattern);
        cairo_fill(cr);
        end();
    }
    // The pattern is destroyed whether or not anything was drawn, including for a null path or a
    // failed begin.
    cairo_pattern_destroy(pattern);
}

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                      const CPoint& endPoint, bool evenOdd, CGraphicsTransform* transformation) {
    fillWithGradient(path, cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y), gradient,
                     evenOdd, transformation);
}

void CDrawContext::fillRadialGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& center,
                                      CCoord radius, const CPoint& originOffset, bool evenOdd,
                                      CGraphicsTransform* transformation) {
    const CPoint origin = center + originOffset;
    // The inner circle has radius 0 at center + originOffset and the outer circle the given radius
    // at center; a negative radius becomes 0.
    fillWithGradient(path,
                     cairo_pattern_create_radial(origin.x, origin.y, 0., center.x, center.y, std::max(0., radius)),
                     gradient, evenOdd, transformation);
}

void CDrawContext::setFont(const CFontRef font, const CCoord& size, const int32_t& style) {
    if (!font) {
        state().font.reset();
        return;
    }
    if (size > 0. || style >= 0) {
        // Only the given values replace the font's own: size 0 with style 1 keeps the font's name
        // and size and sets style 1; with neither given, the font itself is shared.
        state().font = makeOwned<CFontDesc>(font->getName(), size > 0. ? size : font->getSize(),
                                            style >= 0 ? style : font->getStyle());
    } else {
        state().font = SharedPointer<CFontDesc>(font);
    }
}

bool CDrawContext::selectFont() {
    CFontDesc* font = state().font.get();
    // !(size > 0) also rejects a NaN size.
    if (!font || !(font->getSize() > 0.))
        return false;
    font->getPlatformFont()->select(cr, font->getSize());
    return true;
}

CCoord CDrawContext::getStringWidth(UTF8StringPtr text) {
    if (!text || !state().font || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return 0.;
    const std::string valid = makeValidUTF8(text);
    // Measured under the base matrix, so the width is in points whatever the current transform is;
    // save and restore stand in for begin and end here.
    cairo_save(cr);
    cairo_set_matrix(cr, &baseMatrix);
    double width = 0.;
    if (selectFont()) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, valid.c_str(), &extents);
        width = extents.x_advance;
    }
    cairo_restore(cr);
    return width;
}

void CDrawContext::drawString(UTF8StringPtr text, const CPoint& point, bool antialias) {
    if (!text || !state().font || !begin(antialias))
        return;
    if (selectFont()) {
        const std::string valid = makeValidUTF8(text);
        cairo_move_to(cr, point.x, point.y);
        setSourceColor(state().fontColor);
        cairo_show_text(cr, valid.c_str());
    }
    end();
}

void CDrawContext::drawString(UTF8StringPtr text, const CRect& rect, CHoriTxtAlign hAlign, bool antialias) {
    if (!text || !state().font || cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return;
    // 70% of the font size is the fallback cap height; the measured H replaces it, and since
    // y_bearing is negative above the baseline its negation is the cap height.
    double capHeight = state().font->getSize() * 0.7;
    cairo_save(cr);
    cairo_set_matrix(cr, &baseMatrix);
    if (selectFont()) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "H", &extents);
        if (extents.height > 0.)
            capHeight = -extents.y_bearing;
    }
    cairo_restore(cr);
    // E.g. rect top 0, height 20, cap height 10: the baseline sits at 0 + 10 + 5 = 15, so capitals
    // span 5 to 15.
    CPoint point(rect.left, rect.top + rect.getHeight() / 2. + capHeight / 2.);
    if (hAlign != kLeftText) {
        const double width = getStringWidth(text);
        // With left 0, width 100 and a text 40 wide, centring gives x 30 and right alignment gives
        // x 60.
        point.x = hAlign == kRightText ? rect.right - width : rect.left + (rect.getWidth() - width) / 2.;
    }
    drawString(text, point, antialias);
}

void CDrawContext::setClipRect(const CRect& clip) {
    CRect r = transformBounds(getCurrentTransform(), CRect(clip).normalize());
    state().clip = r.bound(surfaceRect);
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
    // Mapped back through the inverse transform as a bounding box, so under a rotation the result
    // can be larger than the rect that was set.
    clip = transformBounds(getCurrentTransform().inverse(), state().clip);
    return clip.normalize();
}

void CDrawContext::resetClipRect() { state().clip = surfaceRect; }

// The whole state, clip and font included, is copied onto the stack.
void CDrawContext::saveGlobalState() { states.push_back(state()); }

void CDrawContext::restoreGlobalState() {
    // The first entry is never removed, so an extra restore or pop leaves the base state in place.
    if (states.size() > 1)
        states.pop_back();
}

void CDrawContext::pushTransform(const CGraphicsTransform& transformation) {
    transforms.push_back(getCurrentTransform() * transformation);
}

void CDrawContext::popTransform() {
    if (transforms.size() > 1)
        transforms.pop_back();
}

// Flushes the target surface so pending cairo drawing reaches it.
void CDrawContext::endDraw() { cairo_surface_flush(cairo_get_target(cr)); }

CDrawContext::Transform::Transform(CDrawContext& context, const CGraphicsTransform& transformation)
    : context(context), pushed(!transformation.isInvariant()) {
    if (pushed)
        context.pushTransform(transformation);
}

CDrawContext::Transform::~Transform() {
    if (pushed)
        context.popTransform();
}

}  // namespace VSTGUI
