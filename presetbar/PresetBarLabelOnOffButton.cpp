/*
 * Implements the on/off button's value rules, drawing and click handling. A click either sends a
 * momentary pulse or toggles the value. A pulse sets the value, notifies, then resets it to 0. A
 * toggle that ends on loads timeoutCountdown from timeoutReload. setValue drops the countdown to
 * -1 whenever the stored value falls below 0.5, so a countdown only runs while the button is on.
 */
#include "presetbar/PresetBarLabelOnOffButton.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarIconPainters.h"

#include <cmath>

PresetBarLabelOnOffButton::PresetBarLabelOnOffButton(const ZYQRect& rect, int32_t tag, const char* text,
                                                     ZYQPresetBarIconKind kind)
    : PresetBarLabelButton(rect, tag, text), onColor(kHoverShapeColor), iconKind(kind) {}

void PresetBarLabelOnOffButton::setValue(double newValue) {
    // NaN and infinite values are ignored entirely, leaving both the value and the countdown
    // untouched.
    if (!std::isfinite(newValue))
        return;
    ZYQBaseControl::setValue(newValue);
    // Tests the stored value after the base class has taken it, not the argument.
    if (value < 0.5)
        timeoutCountdown = -1;
}

void PresetBarLabelOnOffButton::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setDrawMode(kZYQDrawModeSmooth);
    // Shifted vertically by iconOffset; the default -1 raises the label one point.
    const ZYQRect drawRect{viewRect.left, viewRect.top + iconOffset, viewRect.right, viewRect.bottom + iconOffset};
    context->setLineWidth(1.);
    drawHoverShape(context);
    // Any non-zero value fills the inner rect in the on colour, including the 0.5 a Shift click
    // sends.
    if (value != 0.) {
        context->setFillColor(onColor);
        makeRoundedRectPolygon(innerRect, kZYQDrawFilled, context, kHoverShapeRadius);
    }
    context->setFont(font);
    const ZYQColor color = labelColor(true);
    context->setFontColor(color);
    // When the icon kind has a painter, it replaces the label text and draws in the same state
    // colour.
    if (PresetBarIconPainter painter = presetBarIconPainter(iconKind)) {
        painter(*this, context, color);
        return;
    }
    context->drawString(label, drawRect, kZYQAlignCenter);
}

int32_t PresetBarLabelOnOffButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandled;
    if (momentary) {
        // The pulse is notified while set, then reset to 0 (which also sets the countdown to -1),
        // so a momentary button always rests off.
        setValue(shiftGivesHalf && (buttons & kZYQShift) ? 0.5 : 1.);
        pressAndNotify();
        setValue(0.);
    } else {
        toggleValue();
        // The timeout starts only on switching on; a reload of -1 leaves the countdown at -1,
        // meaning no timeout.
        if (value >= 0.5)
            timeoutCountdown = timeoutReload;
        pressAndNotify();
    }
    // The pressed mark clears at once and no up event follows.
    pressed = 0;
    return kZYQMouseHandledNoMoreEvents;
}
