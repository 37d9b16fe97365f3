/*
 * Paints the three icons the bar draws itself, stars sized from the inner box, and maps each icon
 * kind to its painter through one static table. Each painter sets line style, width and colours
 * just before the path that needs them, so the context keeps the last values set.
 */
#include "presetbar/PresetBarIconPainters.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "presetbar/PresetBarIconGeometry.h"
#include "presetbar/PresetBarIconSet.h"
#include "presetbar/PresetBarLabelOnOffButton.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using namespace icon;

// The label centred in the square of half side 0.45 * radius around the icon's centre.
void drawLabelInStar(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const Box& box,
                     double radius) {
    // For an outer radius of 7 the text box is a 6.3-unit square around the centre; the font
    // colour is whatever the context holds.
    const double half = 0.45 * radius;
    context->setFont(gBarFontArial6);
    context->drawString(button.getLabel(), {box.cx - half, box.cy - half, box.cx + half, box.cy + half},
                        kZYQAlignCenter);
}

// A target ring with four axis ticks and a filled star: the Assign icon.
void paintAssign(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color) {
    const Box box = boxOf(button.getInnerRect());
    const double s = box.s;
    setRoundLineStyle(context);
    context->setFrameColor(color);
    context->setLineWidth(1.);
    // Four 50-degree arcs centred on the diagonals leave 40-degree gaps on the axes, where the
    // ticks below cross the ring.
    const double ring = s / 2. - 0.5;
    drawPath(context, kZYQPathStroked, [&](ZYQGraphicsPath* path) {
        for (double from : {-70., 20., 110., 200.})
            addArcPolyline(path, box, ring, from, from + 50.);
    });
    context->setLineWidth(1.);
    // This equals min(ring, 0.35 s + max(0.04 s, 1)), so a tick starts just past the star's tip
    // (0.35 s) but never outside the ring. For s = 15: ring 7, inner 6.25, outer 7 + max(1.8, 2) =
    // 9.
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
    const Box box = boxOf(button.getInnerRect());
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
    const Box box = boxOf(button.getInnerRect());
    setRoundLineStyle(context);
    const double outer = std::max(1., box.s / 2.);
    context->setFillColor(color);
    drawPath(context, kZYQPathFilledEvenOdd,
             [&](ZYQGraphicsPath* path) { addStar(path, box, outer, std::max(1., outer / 2.)); });
    // The label drawn in the back colour over the filled star reads as cut out of it; this font
    // colour stays set after the call.
    context->setFontColor(button.getBackColor());
    drawLabelInStar(button, context, box, outer);
}

}  // namespace

PresetBarIconPainter presetBarIconPainter(ZYQPresetBarIconKind kind) {
    static const PresetBarIconPainter painters[kIconKindCount] = {
        nullptr,          &paintGear,           &paintWave,           &paintWavyEllipse,     &paintCornerArrowUp,
        &paintBracketsCross, &paintCurveAxes,   &paintLoudnessBars,   &paintLoudnessReading, &paintMeterDial,
        &paintCornerArrowDown, &paintSquareArrowIn, &paintSquareArrowOut, &paintBracketsSquare, &paintTarget,
        &paintAssign,     &paintStarRing,       &paintStarLabel,      &paintUserDefault,     &paintFavorite,
        &paintRmsReading,
    };
    // Entries follow the enum's values, and kinds from kIconKindCount up return null. A new kind
    // needs its entry at its own index and a larger kIconKindCount.
    return kind < kIconKindCount ? painters[kind] : nullptr;
}
