/*
 * Draws the previous/next arrows and turns a click into a value. layout places two 20 by 20 hit
 * boxes meeting at the view's floored centre and builds both polygons from one shape, mirroring it
 * in x for the right arrow. draw paints the hover shape and then the arrows. onMouseDown picks the
 * box under the pointer, sets 0 or 1, starts the press highlight and reports through valueChanged.
 */
#include "presetbar/PresetBarNudgeControl.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"

namespace {

// The left arrow as offsets from the centre; the right arrow mirrors it.
constexpr ZYQPoint kLeftArrowShape[kNudgeArrowPoints] = {{-17., 0.},  {-9.8, -6.4}, {-9.8, -3.2}, {-6.2, -3.2},
                                                         {-6.2, 3.2}, {-9.8, 3.2},  {-9.8, 6.4},  {-17., 0.}};

void drawArrow(ZYQDrawContext* context, const ZYQPoint* arrow, bool pressed, bool hovered) {
    context->setFrameColor(pressed ? kArrowPressedFrameColor : kArrowIdleColor);
    context->setFillColor(hovered ? kArrowHoverFillColor : kArrowIdleColor);
    context->drawPolygon(arrow, kNudgeArrowPoints, kZYQDrawFilledAndStroked);
}

}  // namespace

PresetBarNudgeControl::PresetBarNudgeControl(const ZYQRect& rect, int32_t tag) : PresetBarArrowPair(rect, tag) {
    layout();
}

void PresetBarNudgeControl::layout() {
    const ZYQPoint c = flooredCentre(viewRect);
    // For a centre of (50, 12) the left box is 30..50 by 2..22 and the right box is 50..70; the
    // shape's tip at x −17 lies inside the left box.
    leftBox = {c.x - 20., c.y - 10., c.x, c.y + 10.};
    rightBox = {c.x, c.y - 10., c.x + 20., c.y + 10.};
    for (int32_t i = 0; i < kNudgeArrowPoints; ++i) {
        leftArrow[i] = {c.x + kLeftArrowShape[i].x, c.y + kLeftArrowShape[i].y};
        rightArrow[i] = {c.x - kLeftArrowShape[i].x, c.y + kLeftArrowShape[i].y};
    }
}

void PresetBarNudgeControl::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    drawHoverShape(context);
    context->setLineWidth(1.2);
    drawArrow(context, leftArrow, pressedLeft, hoverLeft);
    drawArrow(context, rightArrow, pressedRight, hoverRight);
}

int32_t PresetBarNudgeControl::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & (kZYQLeftButton | kZYQDoubleClick)))
        return kZYQMouseHandled;
    highlightCountdown = kPressHighlightTicks;
    pressedLeft = pressedRight = 0;
    // Both flags are cleared first, so at most one arrow shows pressed; the left box is tested
    // first, so a point in both counts as left.
    if (containsClosed(leftBox, where)) {
        pressedLeft = 1;
        setValue(0.);
    } else if (containsClosed(rightBox, where)) {
        pressedRight = 1;
        setValue(1.);
    }
    redrawPeer();
    valueChanged();
    return kZYQMouseHandled;
}
