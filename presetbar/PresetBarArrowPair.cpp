/*
 * Keeps per-arrow hover and pressed marks beside the base control's own. Each mouse handler
 * updates the arrow marks first, then passes the event to PresetBarBasicControl, which sets the
 * shared marks and redraws.
 */
#include "presetbar/PresetBarArrowPair.h"

#include "presetbar/PresetBarDrawing.h"

void PresetBarArrowPair::updateArrowHover(const ZYQPoint& where) {
    hoverLeft = containsClosed(leftBox, where) ? 1 : 0;
    hoverRight = containsClosed(rightBox, where) ? 1 : 0;
}

void PresetBarArrowPair::clearArrowMarks() { pressedLeft = pressedRight = hoverLeft = hoverRight = 0; }

// As every bar control, with each arrow's marks kept in step.
int32_t PresetBarArrowPair::onMouseMoved(const ZYQPoint& where, const int32_t& buttons) {
    updateArrowHover(where);
    return PresetBarBasicControl::onMouseMoved(where, buttons);
}

int32_t PresetBarArrowPair::onMouseUp(const ZYQPoint& where, const int32_t& buttons) {
    // A release clears both arrows' pressed marks but keeps their hover, which the next move
    // refreshes.
    pressedLeft = pressedRight = 0;
    return PresetBarBasicControl::onMouseUp(where, buttons);
}

int32_t PresetBarArrowPair::onMouseEntered(const ZYQPoint& where, const int32_t& buttons) {
    updateArrowHover(where);
    return PresetBarBasicControl::onMouseEntered(where, buttons);
}

int32_t PresetBarArrowPair::onMouseExited(const ZYQPoint& where, const int32_t& buttons) {
    // Leaving clears every arrow mark, so no arrow stays lit while the base runs its exit
    // countdown.
    clearArrowMarks();
    return PresetBarBasicControl::onMouseExited(where, buttons);
}
