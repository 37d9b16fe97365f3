/*
 * Records path pieces as Element values and turns them into cairo path commands only when replay
 * is called. Each add call appends one element, and addPath copies another path's elements,
 * folding an optional transform into each one. Replay walks the elements in order and applies an
 * element's own transform only while that element is emitted. Hit testing, the current position
 * and the bounding box all replay into a throwaway one-pixel cairo context and read the answer
 * from cairo's path state.
 */
#include "vstgui/CGraphicsPath.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

double radians(double degrees) { return degrees * M_PI / 180.; }

// A scratch cairo context for geometric queries on a path.
struct ScratchContext {
    // Nothing is ever drawn here, so a 1x1 alpha surface is enough to host the path. The surface
    // is declared first so it exists before the context, and the destructor frees them in reverse
    // order.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~ScratchContext() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// Draws a unit-circle arc under a translate-and-scale, which stretches it into the ellipse
// inscribed in r. With y growing downward, cairo_arc's increasing angles run clockwise on screen.
void ellipseArc(cairo_t* cr, const CRect& r, double start, double end, bool clockwise, bool newSubpath) {
    const double rx = r.getWidth() / 2.;
    const double ry = r.getHeight() / 2.;
    // A zero radius would scale the matrix by zero and make it non-invertible, so a flat or empty
    // rect adds nothing.
    if (rx <= 0. || ry <= 0.)
        return;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    // Without a new subpath, cairo joins the arc's start to the current point with a line, as
    // addArc promises; ellipses start fresh instead.
    if (newSubpath)
        cairo_new_sub_path(cr);
    cairo_translate(cr, r.left + rx, r.top + ry);
    cairo_scale(cr, rx, ry);
    if (clockwise)
        cairo_arc(cr, 0., 0., 1., radians(start), radians(end));
    else
        cairo_arc_negative(cr, 0., 0., 1., radians(start), radians(end));
    // Cairo stores path points in device space as they are added, so restoring the matrix leaves
    // the arc stretched while later elements are unaffected.
    cairo_set_matrix(cr, &saved);
}

}  // namespace

void CGraphicsPath::addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise) {
    Element e(Kind::arc, rect);
    e.values[0] = startAngle;
    e.values[1] = endAngle;
    e.clockwise = clockwise;
    elements.push_back(e);
}

void CGraphicsPath::addEllipse(const CRect& rect) { elements.emplace_back(Kind::ellipse, rect); }

void CGraphicsPath::addRect(const CRect& rect) { elements.emplace_back(Kind::rect, rect); }

void CGraphicsPath::addRoundRect(const CRect& rect, CCoord radius) {
    Element e(Kind::roundRect, rect);
    e.values[0] = radius;
    elements.push_back(e);
}

// The optional transformation goes on top of any transform an element already has, so it applies
// after that element's own transform.
void CGraphicsPath::addPath(const CGraphicsPath& path, CGraphicsTransform* transformation) {
    // Appending to elements while iterating over the same vector would invalidate the loop, so
    // adding a path to itself does nothing.
    if (&path == this)
        return;
    for (Element e : path.elements) {
        if (transformation) {
            // Example: an element scaled by 2 and then added with a translate of (5, 0) maps x=1
            // to 2, then to 7.
            e.transform = e.transformed ? *transformation * e.transform : *transformation;
            e.transformed = true;
        }
        elements.push_back(e);
    }
}

void CGraphicsPath::addLine(const CPoint& to) { elements.emplace_back(Kind::line, CRect(), to); }

void CGraphicsPath::addBezierCurve(const CPoint& control1, const CPoint& control2, const CPoint& end) {
    elements.emplace_back(Kind::bezier, CRect(), control1, control2, end);
}

void CGraphicsPath::beginSubpath(const CPoint& start) { elements.emplace_back(Kind::begin, CRect(), start); }

void CGraphicsPath::closeSubpath() { elements.emplace_back(Kind::close); }

void CGraphicsPath::replay(cairo_t* cr) const {
    for (const auto& element : elements) {
        if (!element.transformed) {
            replayElement(cr, element);
            continue;
        }
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        const auto& t = element.transform;
        cairo_matrix_t m;
        // Cairo takes the terms as xx, yx, xy, yy, x0, y0, so m21 and m12 swap places here to give
        // x*m11 + y*m12 + dx as the header defines.
        cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
        cairo_transform(cr, &m);
        replayElement(cr, element);
        cairo_set_matrix(cr, &saved);
    }
}

void CGraphicsPath::replayElement(cairo_t* cr, const Element& e) const {
    const CRect& r = e.rect;
    switch (e.kind) {
        case Kind::arc:
            ellipseArc(cr, r, e.values[0], e.values[1], e.clockwise, false);
            break;
        case Kind::ellipse:
            // The full 0 to 360 degree sweep begins its own subpath and is closed, so the ellipse
            // never connects to earlier geometry.
            ellipseArc(cr, r, 0., 360., true, true);
            cairo_close_path(cr);
            break;
        case Kind::rect:
            cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
            break;
        case Kind::roundRect: {
            // The radius is clamped to between 0 and half the shorter side. For example, a 100x40
            // rect asked for radius 30 gets 20.
            const double radius = std::max(0., std::min({e.values[0], r.getWidth() / 2., r.getHeight() / 2.}));
            // The four corner arcs run clockwise from the top-right corner. Cairo joins each arc
            // to the previous one with a straight edge, which forms the sides.
            cairo_new_sub_path(cr);
            cairo_arc(cr, r.right - radius, r.top + radius, radius, -M_PI / 2., 0.);
            cairo_arc(cr, r.right - radius, r.bottom - radius, radius, 0., M_PI / 2.);
            cairo_arc(cr, r.left + radius, r.bottom - radius, radius, M_PI / 2., M_PI);
            cairo_arc(cr, r.left + radius, r.top + radius, radius, M_PI, 1.5 * M_PI);
            cairo_close_path(cr);
            break;
        }
        case Kind::line:
            cairo_line_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Kind::bezier:
            // A curve with no start point starts at its first control point.
            if (!cairo_has_current_point(cr))
                cairo_move_to(cr, e.points[0].x, e.points[0].y);
            cairo_curve_to(cr, e.points[0].x, e.points[0].y, e.points[1].x, e.points[1].y, e.points[2].x,
                           e.points[2].y);
            break;
        case Kind::begin:
            cairo_move_to(cr, e.points[0].x, e.points[0].y);
            break;
        case Kind::close:
            cairo_close_path(cr);
            break;
    }
}

bool CGraphicsPath::hitTest(const CPoint& p, bool evenOddFilled, CGraphicsTransform* transformation) const {
    ScratchContext scratch;
    // The transformation is set before replay, so path coordinates land in transformed device
    // space.
    if (transformation) {
        cairo_matrix_t m;
        const auto& t = *transformation;
        cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
        cairo_set_matrix(scratch.cr, &m);
    }
    replay(scratch.cr);
    // cairo_in_fill takes user-space coordinates, so resetting to identity tests p against the
    // transformed path directly.
    cairo_identity_matrix(scratch.cr);
    cairo_set_fill_rule(scratch.cr, evenOddFilled ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    return cairo_in_fill(scratch.cr, p.x, p.y) != 0;
}

CPoint CGraphicsPath::getCurrentPosition() const {
    ScratchContext scratch;
    replay(scratch.cr);
    // A path with no begin, line or shape leaves cairo without a current point.
    if (!cairo_has_current_point(scratch.cr))
        return {};
    CPoint p;
    cairo_get_current_point(scratch.cr, &p.x, &p.y);
    return p;
}

CRect CGraphicsPath::getBoundingBox() const {
    // An empty path skips creating the scratch surface.
    if (elements.empty())
        return {};
    ScratchContext scratch;
    replay(scratch.cr);
    CRect box;
    // The extents are those of the path outline alone, without any stroke width, in the order
    // left, top, right, bottom.
    cairo_path_extents(scratch.cr, &box.left, &box.top, &box.right, &box.bottom);
    return box;
}

}  // namespace VSTGUI
