/*
 * Gives self-drawn controls neutral mouse handling: every handler returns kZYQMouseNotHandled,
 * mouse-up ends an edit, and entering or leaving records in mouseInside whether the mouse is over
 * the control, then redraws. The default value is kept in customDefaultValue.
 */
#include "gui/engine/ZYQCustomControl.h"

ZYQCustomControl::ZYQCustomControl(const ZYQRect& rect, int32_t tag, ZYQBitmap* background)
    : ZYQBaseControl(rect, tag, background, kZYQViewCustomControl) {}

int32_t ZYQCustomControl::onMouseMoved(const ZYQPoint&, const int32_t&) { return kZYQMouseNotHandled; }

int32_t ZYQCustomControl::onMouseUp(const ZYQPoint&, const int32_t&) {
    // Runs on every release, whether or not an edit was begun.
    endEdit();
    return kZYQMouseNotHandled;
}

int32_t ZYQCustomControl::onMouseEntered(const ZYQPoint&, const int32_t&) {
    mouseInside = true;
    redrawPeer();
    return kZYQMouseNotHandled;
}

int32_t ZYQCustomControl::onMouseExited(const ZYQPoint&, const int32_t&) {
    mouseInside = false;
    redrawPeer();
    return kZYQMouseNotHandled;
}

void ZYQCustomControl::setDefaultValue(double newValue) { customDefaultValue = newValue; }

double ZYQCustomControl::getDefaultValue() { return customDefaultValue; }
