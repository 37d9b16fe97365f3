/*
 * Builds the bar's rounded rectangle as a fixed 41-point polygon that one drawPolygon call draws,
 * and supplies small helpers for alpha scaling, a floored centre, a closed-edge hit test and
 * rectangle intersection.
 */
#include "presetbar/PresetBarDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kArcSamples = 9;

}  // namespace

void roundedRectPoints(const ZYQRect& rect, double r, ZYQPoint (&points)[kRoundedRectPoints]) {
    // Corner centres in drawing order (top-left, bottom-left, bottom-right, top-right); each arc
    // starts 90 degrees further back and turns a quarter counter-clockwise on screen.
    const ZYQPoint centres[4] = {{rect.left + r, rect.top + r},
                                 {rect.left + r, rect.bottom - r},
                                 {rect.right - r, rect.bottom - r},
                                 {rect.right - r, rect.top + r}};
    int32_t index = 0;
    for (int32_t corner = 0; corner < 4; ++corner) {
        const double startDegrees = 270. - 90. * corner;
        for (int32_t sample = 0; sample < kArcSamples; ++sample) {
            const double radians = (startDegrees - 11.25 * sample) * kPi / 180.;
            points[index++] = {centres[corner].x + r * std::cos(radians), centres[corner].y + r * std::sin(radians)};
        }
        // Each arc takes nine samples 11.25 degrees apart, exactly a quarter turn. Repeating the
        // last sample gives every corner ten slots, so the four corners fill indices 0 to 39. Each
        // straight side runs from this repeat to the next corner's first sample.
        points[index] = points[index - 1];
        ++index;
    }
    // Index 40 closes on the first point; with r = 0 every arc collapses onto its corner and the
    // polygon is the plain rectangle.
    points[index] = points[0];
}

void makeRoundedRectPolygon(const ZYQRect& rect, int32_t drawStyle, ZYQDrawContext* context, double radius) {
    if (!context)
        return;
    ZYQPoint points[kRoundedRectPoints];
    roundedRectPoints(rect, radius, points);
    context->drawPolygon(points, kRoundedRectPoints, drawStyle);
}

ZYQColor scaledAlpha(ZYQColor color, double factor) {
    // The cast truncates: alpha 255 with factor 0.18 gives 45.9, stored as 45.
    color.alpha = static_cast<uint8_t>(color.alpha * factor);
    return color;
}

ZYQPoint flooredCentre(const ZYQRect& rect) {
    return {std::floor((rect.left + rect.right) / 2.), std::floor((rect.top + rect.bottom) / 2.)};
}

bool containsClosed(const ZYQRect& rect, const ZYQPoint& point) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

// Rectangles that don't overlap give left greater than right or top greater than bottom; the
// result is not normalised.
ZYQRect intersection(const ZYQRect& a, const ZYQRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}
