// Preset bar: what the icon painters share: the icon's box, points by angle, stars, arc
// polylines and drawing a path once.
#pragma once

#include "gui/engine/ZYQDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace icon {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kArcSegments = 18;

// Where an icon sits: its centre, the side m of its square and s = m - 5 (inner-box icons).
struct Box {
    double cx;
    double cy;
    double m;
    double s;
};

inline Box boxOf(const ZYQRect& rect) {
    const double m = std::min(rect.getWidth(), rect.getHeight());
    return {(rect.left + rect.right) / 2., (rect.top + rect.bottom) / 2., m, m - 5.};
}

// The point at the distance and angle (degrees, clockwise on screen) from the centre.
inline ZYQPoint polar(const Box& box, double radius, double degrees) {
    const double radians = degrees * kPi / 180.;
    return {box.cx + radius * std::cos(radians), box.cy + radius * std::sin(radians)};
}

inline ZYQPoint at(const Box& box, double dx, double dy) { return {box.cx + dx, box.cy + dy}; }

inline void setRoundLineStyle(ZYQDrawContext* context) {
    context->setLineStyle(kZYQLineCapRound, kZYQLineJoinRound, 0., 0, nullptr);
}

// A closed ten-point star around the centre, its top point first.
inline void addStar(ZYQGraphicsPath* path, const Box& box, double outer, double inner) {
    path->beginSubpath(polar(box, outer, -90.));
    for (int32_t k = 1; k < 10; ++k)
        path->addLine(polar(box, k % 2 == 0 ? outer : inner, -90. + 36. * k));
    path->closeSubpath();
}

inline void addArcPolyline(ZYQGraphicsPath* path, const Box& box, double radius, double from, double to) {
    path->beginSubpath(polar(box, radius, from));
    for (int32_t i = 1; i <= kArcSegments; ++i)
        path->addLine(polar(box, radius, from + (to - from) * i / kArcSegments));
}

// Draws what build adds to a fresh path with the mode, then releases the path.
template <typename Build>
void drawPath(ZYQDrawContext* context, int32_t mode, Build build) {
    ZYQGraphicsPath* path = context->createGraphicsPath();
    if (!path)
        return;
    build(path);
    context->drawGraphicsPath(path, mode);
    path->release();
}

}  // namespace icon
