#include "presetbar/PresetBarIconPainters.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "presetbar/PresetBarLabelOnOffButton.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kArcSegments = 18;

// Where an icon sits: its centre, the side m of its square and s = m - 5 (inner-box icons).
struct IconBox {
    double cx;
    double cy;
    double m;
    double s;
};

IconBox boxOf(const ZYQRect& rect) {
    const double m = std::min(rect.getWidth(), rect.getHeight());
    return {(rect.left + rect.right) / 2., (rect.top + rect.bottom) / 2., m, m - 5.};
}

ZYQPoint polar(const IconBox& box, double radius, double degrees) {
    const double radians = degrees * kPi / 180.;
    return {box.cx + radius * std::cos(radians), box.cy + radius * std::sin(radians)};
}

void setRoundLineStyle(ZYQDrawContext* context) {
    context->setLineStyle(kZYQLineCapRound, kZYQLineJoinRound, 0., 0, nullptr);
}

// A closed ten-point star around the centre, its top point first.
void addStar(ZYQGraphicsPath* path, const IconBox& box, double outer, double inner) {
    path->beginSubpath(polar(box, outer, -90.));
    for (int32_t k = 1; k < 10; ++k)
        path->addLine(polar(box, k % 2 == 0 ? outer : inner, -90. + 36. * k));
    path->closeSubpath();
}

void addArcPolyline(ZYQGraphicsPath* path, const IconBox& box, double radius, double from, double to) {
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

// The label centred in the square of half side 0.45 * radius around the icon's centre.
void drawLabelInStar(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const IconBox& box,
                     double radius) {
    const double half = 0.45 * radius;
    context->setFont(gBarFontArial6);
    context->drawString(button.getLabel(), {box.cx - half, box.cy - half, box.cx + half, box.cy + half},
                        kZYQAlignCenter);
}

// A target ring with four axis ticks and a filled star: the Assign icon.
void paintAssign(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const IconBox box = boxOf(button.getInnerRect());
    const double s = box.s;
    setRoundLineStyle(context);
    context->setFrameColor(color);
    context->setLineWidth(1.);
    const double ring = s / 2. - 0.5;
    drawPath(context, kZYQPathStroked, [&](ZYQGraphicsPath* path) {
        for (double from : {-70., 20., 110., 200.})
            addArcPolyline(path, box, ring, from, from + 50.);
    });
    context->setLineWidth(1.);
    const double inner = ring - std::max(0., ring - (0.35 * s + std::max(0.04 * s, 1.)));
    const double outer = ring + std::max(0.12 * s, 2.);
    drawPath(context, kZYQPathStroked, [&](ZYQGraphicsPath* path) {
        for (double degrees : {0., 180., -90., 90.}) {
            path->beginSubpath(polar(box, inner, degrees));
            path->addLine(polar(box, outer, degrees));
        }
    });
    context->setFillColor(color);
    drawPath(context, kZYQPathFilledEvenOdd,
             [&](ZYQGraphicsPath* path) { addStar(path, box, 0.35 * s, std::max(1., 0.175 * s)); });
}

// An outlined star with the label inside: the user-default slot.
void paintUserDefault(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const IconBox box = boxOf(button.getInnerRect());
    setRoundLineStyle(context);
    const double outer = std::max(1., box.s / 2. - 0.5);
    context->setFrameColor(color);
    context->setLineWidth(1.);
    drawPath(context, kZYQPathStroked,
             [&](ZYQGraphicsPath* path) { addStar(path, box, outer, std::max(1., outer / 2.)); });
    drawLabelInStar(button, context, box, outer);
}

// A filled star with the label knocked out in the button's back colour: a favourite slot.
void paintFavorite(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const IconBox box = boxOf(button.getInnerRect());
    setRoundLineStyle(context);
    const double outer = std::max(1., box.s / 2.);
    context->setFillColor(color);
    drawPath(context, kZYQPathFilledEvenOdd,
             [&](ZYQGraphicsPath* path) { addStar(path, box, outer, std::max(1., outer / 2.)); });
    context->setFontColor(button.getBackColor());
    drawLabelInStar(button, context, box, outer);
}

}  // namespace

PresetBarIconPainter presetBarIconPainter(ZYQPresetBarIconKind kind) {
    switch (kind) {
    case kIconAssign:
        return &paintAssign;
    case kIconUserDefault:
        return &paintUserDefault;
    case kIconFavorite:
        return &paintFavorite;
    default:
        return nullptr;
    }
}
