/*
 * Paints the on/off buttons' vector icons apart from the bar's own three. Most are sized from m,
 * the shorter side of the view box, with extent(box) = m/2 - 4 as the half side of their drawing
 * square; the star icons use the inner box instead. Helpers add round-styled strokes, diagonal
 * arrows, corner brackets, seven-segment readings with captions, and curves stroked then filled
 * translucently. Every shape goes through drawPath, one fresh path per call, and each painter sets
 * the width and colours it needs just before that call.
 */
#include "presetbar/PresetBarIconSet.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarIconGeometry.h"
#include "presetbar/PresetBarLabelOnOffButton.h"

#include <cstring>
#include <initializer_list>
#include <vector>

using namespace icon;

namespace {

constexpr int32_t kGearTeeth = 7;
// Samples run at t = i / 30 for i = 0 to 30. The divisor 30 written in paintWave and
// paintWavyEllipse must stay kCurvePoints - 1 so that the last sample lands on t = 1.
constexpr int32_t kCurvePoints = 31;
// Fill strengths of the translucent shapes.
constexpr double kAreaAlpha = 0.2;
// Both alphas scale the colour's own alpha and truncate: 255 × 0.18 gives 45.
constexpr double kSquareAlpha = 0.18;

Box viewBox(const PresetBarLabelOnOffButton& button) { return boxOf(button.getViewSize()); }
Box innerBox(const PresetBarLabelOnOffButton& button) { return boxOf(button.getInnerRect()); }

// Half the side of the square an icon of the view box draws in.
double extent(const Box& box) { return box.m / 2. - 4.; }

// A stroked path in round line style.
template <typename Build>
void strokeRound(ZYQDrawContext* context, const ZYQColor& color, double width, Build build) {
    // Style, width and colour are reset on each call, so a painter can stroke at width 1 and then
    // at width 2 without either leaking into the other.
    setRoundLineStyle(context);
    context->setLineWidth(width);
    context->setFrameColor(color);
    drawPath(context, kZYQPathStroked, build);
}

void line(ZYQGraphicsPath* path, const ZYQPoint& from, const ZYQPoint& to) {
    path->beginSubpath(from);
    path->addLine(to);
}

// A diagonal arrow from one point to another with a head of two short lines.
void addArrow(ZYQGraphicsPath* path, const ZYQPoint& from, const ZYQPoint& to, double head) {
    line(path, from, to);
    // The barbs point back toward the tail along both axes. From (0, 10) to (10, 0) with head 2,
    // they end at (8, 0) and (10, 2).
    const double dx = from.x < to.x ? -head : head;
    const double dy = from.y < to.y ? -head : head;
    line(path, to, {to.x + dx, to.y});
    line(path, to, {to.x, to.y + dy});
}

// Four corner brackets of the square of half side a.
void addBrackets(ZYQGraphicsPath* path, const Box& box, double a) {
    // Each bracket is an L with arms 0.4 a long at one corner of the square. For a = 10 the
    // top-left one runs (-10, -6), (-10, -10), (-6, -10).
    const double arm = 0.4 * a;
    for (double sx : {-1., 1.})
        for (double sy : {-1., 1.}) {
            path->beginSubpath(at(box, sx * a, sy * (a - arm)));
            path->addLine(at(box, sx * a, sy * a));
            path->addLine(at(box, sx * (a - arm), sy * a));
        }
}

// The square in the lower-left quarter that kinds 11 and 12 point at.
ZYQRect lowerLeftSquare(const Box& box, double a) {
    // Since y grows downward, cy to cy + a lies below the centre; the square has side a and its
    // top-right corner on the centre.
    return {box.cx - a, box.cy, box.cx, box.cy + a};
}

// Text under a reading or bars, in the font colour the button set.
void drawCaption(ZYQDrawContext* context, const Box& box, const char* text, double topFactor) {
    // For m = 30 and factor 0.22 the caption spans cy + 5.28 to cy + 12, with 3 trimmed from each
    // side of the box.
    const double m = box.m;
    context->setFont(gBarFontArial8);
    context->drawString(text,
                        {box.cx - m / 2. + 3., box.cy + topFactor * m - 6. * topFactor, box.cx + m / 2. - 3.,
                         box.cy + m / 2. - 3.},
                        kZYQAlignCenter);
}

// Seven-segment characters ("-" and digits 0 to 9) as filled rounded segments, centred above
// the caption.
void drawReading(ZYQDrawContext* context, const Box& box, const char* text, const ZYQColor& color) {
    // Segments a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
    static const uint8_t kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // For m = 30 a cell is 5.4 wide with 1.8 between cells, so "-23" spans 19.8 starting at cx -
    // 9.9. The digits end at cy + 0.22 m - 2, always 0.68 above a caption drawn with factor 0.22.
    const double m = box.m;
    const double width = 0.18 * m;
    const double gap = 0.06 * m;
    const double thickness = std::max(1., 0.07 * m);
    const double top = box.cy - m / 2. + 3.;
    const double bottom = box.cy + 0.22 * m - 2.;
    const double middle = (top + bottom) / 2.;
    const size_t count = std::strlen(text);
    double left = box.cx - (count * width + (count - 1) * gap) / 2.;
    context->setFillColor(color);
    drawPath(context, kZYQPathFilled, [&](ZYQGraphicsPath* path) {
        for (size_t i = 0; i < count; ++i, left += width + gap) {
            const char c = text[i];
            // Bit k selects rects[k]. The character '-' selects only rects[6], the middle bar; any
            // other non-digit draws nothing but still takes its cell.
            const uint8_t segments = c == '-' ? 0x40 : (c >= '0' && c <= '9') ? kDigitSegments[c - '0'] : 0;
            const double right = left + width;
            // Vertical segments run from an edge to the middle and overlap the horizontal ones at
            // the corners. Each is rounded with radius thickness/2, and all characters go into one
            // filled path.
            const ZYQRect rects[7] = {
                {left, top, right, top + thickness},
                {right - thickness, top, right, middle},
                {right - thickness, middle, right, bottom},
                {left, bottom - thickness, right, bottom},
                {left, middle, left + thickness, bottom},
                {left, top, left + thickness, middle},
                {left, middle - thickness / 2., right, middle + thickness / 2.},
            };
            for (int32_t segment = 0; segment < 7; ++segment)
                if (segments & (1 << segment))
                    path->addRoundRect(rects[segment], thickness / 2.);
        }
    });
}

// Both lists must be non-empty, since each path begins at front(). The stroke stays an open
// polyline at width 2, while the area closes back to its first point and fills at kAreaAlpha.
void strokeThenFillTranslucent(ZYQDrawContext* context, const ZYQColor& color, const std::vector<ZYQPoint>& stroke,
                               const std::vector<ZYQPoint>& area) {
    context->setLineWidth(2.);
    context->setFrameColor(color);
    drawPath(context, kZYQPathStroked, [&](ZYQGraphicsPath* path) {
        path->beginSubpath(stroke.front());
        for (size_t i = 1; i < stroke.size(); ++i)
            path->addLine(stroke[i]);
    });
    context->setFillColor(scaledAlpha(color, kAreaAlpha));
    drawPath(context, kZYQPathFilled, [&](ZYQGraphicsPath* path) {
        path->beginSubpath(area.front());
        for (size_t i = 1; i < area.size(); ++i)
            path->addLine(area[i]);
        path->closeSubpath();
    });
}

}  // namespace

// A seven-toothed gear with a round hole.
void paintGear(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    // For m = 30: tips at radius 12, root at 9, hole of 4.8, and one tooth per 51.4 degrees.
    const double outer = box.m / 2. - 3.;
    const double root = 0.75 * outer;
    const double hole = 0.4 * outer;
    const double step = 360. / kGearTeeth;
    context->setFillColor(color);
    drawPath(context, kZYQPathFilledEvenOdd, [&](ZYQGraphicsPath* path) {
        // Starting on the root circle at the top, each tooth rises to the tip circle by 0.15 of
        // its step, holds there to 0.45, drops back by 0.6 and follows the root to the step's end.
        // The last line therefore returns to the start point.
        path->beginSubpath(polar(box, root, -90.));
        for (int32_t tooth = 0; tooth < kGearTeeth; ++tooth) {
            const double start = -90. + step * tooth;
            path->addLine(polar(box, outer, start + 0.15 * step));
            path->addLine(polar(box, outer, start + 0.45 * step));
            path->addLine(polar(box, root, start + 0.6 * step));
            path->addLine(polar(box, root, start + step));
        }
        path->closeSubpath();
        // The hole is a second subpath of the same path, and the even-odd fill leaves it empty.
        path->addEllipse({box.cx - hole, box.cy - hole, box.cx + hole, box.cy + hole});
    });
}

// A wave 16 points wide with the area under it.
void paintWave(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    // This point sits one unit above the first sample, where the shape is 0.5 and y = 1. The wave
    // is 16 units wide whatever the box size.
    std::vector<ZYQPoint> wave{at(box, -8., 0.)};
    for (int32_t i = 0; i < kCurvePoints; ++i) {
        const double t = i / 30.;
        const double shape = 0.5 * std::cos(2. * kPi * t) + 0.3 * std::sin(4. * kPi * t) + 0.2 * std::sin(6. * kPi * t);
        wave.push_back(at(box, -8. + 16. * t, -2. + 6. * shape));
    }
    // The shape never exceeds 1, so every sample has y ≤ 4 and the two corners on y = 7 lie below
    // all of them.
    std::vector<ZYQPoint> area = wave;
    area.push_back(at(box, 8., 7.));
    area.push_back(at(box, -9., 7.));
    strokeThenFillTranslucent(context, color, wave, area);
}

// A closed, slightly wavy ellipse tilted by 45 degrees.
void paintWavyEllipse(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    // The wobble varies the radius by up to 6 percent, three times around. Because y grows
    // downward, the 45-degree tilt turns clockwise on screen.
    const double rx = 0.36 * box.m;
    const double ry = 0.2 * box.m;
    const double tilt = kPi / 4.;
    std::vector<ZYQPoint> outline;
    for (int32_t i = 0; i < kCurvePoints; ++i) {
        const double angle = 2. * kPi * i / 30.;
        const double wobble = 1. + 0.06 * std::sin(3. * angle);
        const double x = rx * std::cos(angle) * wobble;
        const double y = ry * std::sin(angle) * wobble;
        outline.push_back(at(box, x * std::cos(tilt) - y * std::sin(tilt), x * std::sin(tilt) + y * std::cos(tilt)));
    }
    // The sample at angle 2π repeats the first, so the stroke closes on its own and the same
    // points serve as the area.
    strokeThenFillTranslucent(context, color, outline, outline);
}

namespace {

// An L-shaped corner and an arrow from it to the opposite corner; mirrored through the centre
// when sign is -1.
void paintCornerArrow(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color,
                      double sign) {
    const Box box = viewBox(button);
    // Sign 1 puts the L at the lower left with the arrow pointing to the upper right; sign -1
    // mirrors both. For m = 30, a = 11 and the head is 4.4.
    const double a = extent(box);
    strokeRound(context, color, 2., [&](ZYQGraphicsPath* path) {
        path->beginSubpath(at(box, -sign * a, 0.));
        path->addLine(at(box, -sign * a, sign * a));
        path->addLine(at(box, 0., sign * a));
        addArrow(path, at(box, -sign * a, sign * a), at(box, sign * a, -sign * a), 0.4 * a);
    });
}

// A small rounded square in the lower-left quarter and an arrow into it or out of it.
void paintSquareArrow(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color,
                      bool into) {
    const Box box = viewBox(button);
    const double a = extent(box);
    strokeRound(context, color, 2., [&](ZYQGraphicsPath* path) {
        // The square's top-right corner is the centre, so (-0.15 a, 0.15 a) lies just inside it.
        // With into the head sits there; otherwise it sits at the drawing square's top-right
        // corner.
        path->addRoundRect(lowerLeftSquare(box, a), 0.2 * a);
        const ZYQPoint corner = at(box, a, -a);
        const ZYQPoint inside = at(box, -0.15 * a, 0.15 * a);
        if (into)
            addArrow(path, corner, inside, 0.4 * a);
        else
            addArrow(path, inside, corner, 0.4 * a);
    });
}

}  // namespace

void paintCornerArrowUp(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    paintCornerArrow(button, context, color, 1.);
}

void paintCornerArrowDown(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    paintCornerArrow(button, context, color, -1.);
}

void paintSquareArrowIn(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    paintSquareArrow(button, context, color, true);
}

void paintSquareArrowOut(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    paintSquareArrow(button, context, color, false);
}

// Corner brackets around a diagonal cross.
void paintBracketsCross(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    const double a = extent(box);
    // The brackets stroke at width 1 and the cross at width 2, so they need two strokes.
    const double cross = 0.45 * a;
    strokeRound(context, color, 1., [&](ZYQGraphicsPath* path) { addBrackets(path, box, a); });
    strokeRound(context, color, 2., [&](ZYQGraphicsPath* path) {
        line(path, at(box, -cross, -cross), at(box, cross, cross));
        line(path, at(box, -cross, cross), at(box, cross, -cross));
    });
}

// Axes along the bottom and left edges and an S-shaped curve.
void paintCurveAxes(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    const double a = extent(box);
    strokeRound(context, color, 1., [&](ZYQGraphicsPath* path) {
        path->beginSubpath(at(box, -a, -a));
        path->addLine(at(box, -a, a));
        path->addLine(at(box, a, a));
    });
    strokeRound(context, color, 2., [&](ZYQGraphicsPath* path) {
        path->beginSubpath(at(box, -0.7 * a, 0.7 * a));
        // The control points beside the joint, (-0.3 a, 0) and (0.3 a, 0), lie on one line through
        // it, so the S has no kink at the centre.
        path->addBezierCurve(at(box, -0.3 * a, 0.7 * a), at(box, -0.3 * a, 0.), at(box, 0., 0.));
        path->addBezierCurve(at(box, 0.3 * a, 0.), at(box, 0.3 * a, -0.7 * a), at(box, 0.8 * a, -0.7 * a));
    });
}

// Three rounded bars, the tallest in the middle, above "LU".
void paintLoudnessBars(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    const double m = box.m;
    // For m = 30 the bars are 3.6 wide, centred 5.76 apart, and 7.5, 12 and 9 tall. Their bottom
    // stays 0.92 above the caption drawn with factor 0.18.
    const double width = 0.12 * m;
    const double bottom = box.cy + 0.18 * m - 2.;
    const double heights[3] = {0.25 * m, 0.4 * m, 0.3 * m};
    context->setFillColor(color);
    drawPath(context, kZYQPathFilled, [&](ZYQGraphicsPath* path) {
        for (int32_t i = 0; i < 3; ++i) {
            const double left = box.cx + (i - 1) * 1.6 * width - width / 2.;
            path->addRoundRect({left, bottom - heights[i], left + width, bottom}, width / 3.);
        }
    });
    drawCaption(context, box, "LU", 0.18);
}

// The reading "-23" above "LU".
void paintLoudnessReading(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    drawReading(context, box, "-23", color);
    drawCaption(context, box, "LU", 0.22);
}

// The reading "-6" above "RMS".
void paintRmsReading(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    drawReading(context, box, "-6", color);
    drawCaption(context, box, "RMS", 0.22);
}

// A meter dial: four ticks along an upper arc and a needle.
void paintMeterDial(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    const double radius = extent(box);
    // The pivot sits 0.4 radius below the centre. The ticks lie above it, mirrored about -90
    // degrees, which is straight up.
    const Box pivot{box.cx, box.cy + 0.4 * radius, box.m, box.s};
    context->setFrameColor(color);
    context->setLineWidth(2.);
    // drawLine uses the context's current line style rather than the round one.
    for (double degrees : {-150., -115., -65., -30.})
        context->drawLine(polar(pivot, 0.75 * radius, degrees), polar(pivot, radius, degrees));
    context->setLineWidth(1.);
    // The needle starts at the pivot itself and points 30 degrees right of vertical.
    context->drawLine(polar(pivot, 0., 0.), polar(pivot, 0.9 * radius, -60.));
}

// Corner brackets around a translucent square.
void paintBracketsSquare(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    const double a = extent(box);
    // The square fills at kSquareAlpha over brackets already stroked at width 2.
    const double half = 0.5 * a;
    strokeRound(context, color, 2., [&](ZYQGraphicsPath* path) { addBrackets(path, box, a); });
    context->setFillColor(scaledAlpha(color, kSquareAlpha));
    drawPath(context, kZYQPathFilled,
             [&](ZYQGraphicsPath* path) { path->addRect({box.cx - half, box.cy - half, box.cx + half, box.cy + half}); });
}

// A target: four 70-degree arcs, four axis ticks and a centre dot.
void paintTarget(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = viewBox(button);
    const double ring = extent(box);
    // For m = 30: ring 11 and dot 5. The 70-degree arcs leave 20-degree gaps centred on 0, 90, 180
    // and 270, where the ticks cross the ring from ring - 2 to ring + 2.
    const double dot = box.m / 5. - 1.;
    strokeRound(context, color, 1., [&](ZYQGraphicsPath* path) {
        for (double from : {10., 100., 190., 280.})
            addArcPolyline(path, box, ring, from, from + 70.);
        for (double degrees : {0., 90., 180., 270.})
            line(path, polar(box, ring - 2., degrees), polar(box, ring + 2., degrees));
    });
    context->setFillColor(color);
    drawPath(context, kZYQPathFilled,
             [&](ZYQGraphicsPath* path) { path->addEllipse({box.cx - dot, box.cy - dot, box.cx + dot, box.cy + dot}); });
}

// Four 60-degree arcs around a filled star.
void paintStarRing(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = innerBox(button);
    // The 60-degree arcs are centred on the diagonals and leave 30-degree gaps on the axes; the
    // star matches Assign's, but there are no ticks.
    const double s = box.s;
    strokeRound(context, color, 1., [&](ZYQGraphicsPath* path) {
        for (double from : {-75., 15., 105., 195.})
            addArcPolyline(path, box, s / 2. - 0.5, from, from + 60.);
    });
    context->setFillColor(color);
    drawPath(context, kZYQPathFilledEvenOdd,
             [&](ZYQGraphicsPath* path) { addStar(path, box, 0.35 * s, std::max(1., 0.175 * s)); });
}

// A filled star at the left with the button's label to its right.
void paintStarLabel(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const ZYQRect inner = button.getInnerRect();
    const Box box = innerBox(button);
    const double outer = std::max(1., box.s / 2.);
    // The star's bounding circle starts 2.5 in from the inner rect's left. The label box starts 2
    // past the circle's right side and keeps the inner rect's full height.
    const Box star{inner.left + 2.5 + outer, box.cy, box.m, box.s};
    context->setFillColor(color);
    drawPath(context, kZYQPathFilledEvenOdd,
             [&](ZYQGraphicsPath* path) { addStar(path, star, outer, std::max(1., outer / 2.)); });
    context->setFont(gBarFontArial8);
    context->drawString(button.getLabel(), {star.cx + outer + 2., inner.top, inner.right, inner.bottom}, kZYQAlignLeft);
}
