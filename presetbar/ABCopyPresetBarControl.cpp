/*
 * Draws the copy control as a filled arrow between two letters whose order follows copiesAToB, and
 * flips its value on a left click. layout computes the arrow once per view rect as eight offsets
 * from the floored centre. draw only strokes and fills those stored points, in colours picked from
 * the pressed and hover marks. The letters sit in fixed boxes beside the arrow and are placed on
 * each draw rather than stored.
 */
#include "presetbar/ABCopyPresetBarControl.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"

ABCopyPresetBarControl::ABCopyPresetBarControl(const ZYQRect& rect, int32_t tag) : PresetBarBasicControl(rect, tag) {
    layout();
}

// The arrow follows from the 52 x 18 letter box: the head reaches 0.16 * width + 12 from the
// box's ends, its half height is height * (0.5 - 0.18) and the shaft's half that.
void ABCopyPresetBarControl::layout() {
    const ZYQPoint c = flooredCentre(viewRect);
    letterBox = {c.x - 26., c.y - 9., c.x + 26., c.y + 9.};
    const double width = letterBox.getWidth();
    // With the box 52 wide, head = 26 - (8.32 + 12) = 5.68, so the tip is 5.68 right of the
    // centre. headBase is -1.136 and shaftEnd -4.544. The 18 high box gives headHalf 5.76 and
    // shaftHalf 2.88.
    const double head = width / 2. - (0.16 * width + 12.);
    const double headHalf = letterBox.getHeight() * (0.5 - 0.18);
    const double shaftHalf = headHalf / 2.;
    const double headBase = -head * 0.2;
    const double shaftEnd = -head * 0.8;
    // The outline repeats the tip as its last point, so the eight points trace seven edges back to
    // the start.
    const ZYQPoint shape[kCopyArrowPoints] = {{head, 0.},
                                              {headBase, -headHalf},
                                              {headBase, -shaftHalf},
                                              {shaftEnd, -shaftHalf},
                                              {shaftEnd, shaftHalf},
                                              {headBase, shaftHalf},
                                              {headBase, headHalf},
                                              {head, 0.}};
    for (int32_t i = 0; i < kCopyArrowPoints; ++i)
        arrow[i] = {c.x + shape[i].x, c.y + shape[i].y};
}

void ABCopyPresetBarControl::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    drawHoverShape(context);
    context->setLineWidth(1.2);
    context->setFrameColor(pressed ? kArrowPressedFrameColor : kArrowIdleColor);
    context->setFillColor(hover ? kAssignOnColor : kArrowIdleColor);
    context->drawPolygon(arrow, kCopyArrowPoints, kZYQDrawFilledAndStroked);
    const ZYQPoint c = flooredCentre(viewRect);
    context->setFont(gBarFontArial14);
    context->setFontColor(hover ? kLabelHoverTextColor : kLabelTextColor);
    // The arrow's tip is fixed on the right, so only the letters swap to show the direction.
    context->drawString(copiesAToB ? "A" : "B", {c.x - 21., c.y - 10., c.x - 11., c.y + 8.}, kZYQAlignCenter);
    context->drawString(copiesAToB ? "B" : "A", {c.x + 11., c.y - 10., c.x + 21., c.y + 8.}, kZYQAlignCenter);
}

int32_t ABCopyPresetBarControl::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseNotHandled;
    toggleValue();
    pressAndNotify();
    return kZYQMouseHandled;
}
