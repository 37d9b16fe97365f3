/*
 * Draws the A/B switch as three centred glyphs in fixed boxes around the floored centre of the
 * view rect, and flips its value on a left click. layout places the boxes; it runs from the
 * constructor and again from the base class's setViewSize. A click runs toggleValue, then
 * pressAndNotify, so the new value is set before listeners are told.
 */
#include "presetbar/ABCompPresetBarControl.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"

ABCompPresetBarControl::ABCompPresetBarControl(const ZYQRect& rect, int32_t tag) : PresetBarBasicControl(rect, tag) {
    layout();
}

void ABCompPresetBarControl::layout() {
    const ZYQPoint c = flooredCentre(viewRect);
    letterA = {c.x - 26., c.y - 10., c.x, c.y + 8.};
    slash = {c.x - 1., c.y - 9., c.x + 1., c.y + 9.};
    letterB = {c.x + 1., c.y - 10., c.x + 26., c.y + 8.};
}

void ABCompPresetBarControl::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    drawHoverShape(context);
    context->setFont(gBarFontArial14);
    context->setFontColor(hover ? kLabelHoverTextColor : kLabelTextColor);
    context->drawString("A", letterA, kZYQAlignCenter);
    context->drawString("/", slash, kZYQAlignCenter);
    context->drawString("B", letterB, kZYQAlignCenter);
    // The active letter is drawn a second time over its dimmer copy, in the pressed colour.
    context->setFontColor(kLabelPressedTextColor);
    // Values below 0.5 count as A, so a value of exactly 0.5 already lights B.
    if (value < 0.5)
        context->drawString("A", letterA, kZYQAlignCenter);
    else
        context->drawString("B", letterB, kZYQAlignCenter);
}

int32_t ABCompPresetBarControl::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseNotHandled;
    toggleValue();
    pressAndNotify();
    return kZYQMouseHandled;
}
