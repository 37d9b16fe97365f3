#include "presetbar/PresetBarArrowPair.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarDrawing.h"

void PresetBarArrowPair::setViewSize(const ZYQRect& rect) {
    PresetBarBasicControl::setViewSize(rect);
    layout();
}

void PresetBarArrowPair::updateArrowHover(const ZYQPoint& where) {
    hoverLeft = containsClosed(leftBox, where) ? 1 : 0;
    hoverRight = containsClosed(rightBox, where) ? 1 : 0;
}

void PresetBarArrowPair::clearArrowMarks() { pressedLeft = pressedRight = hoverLeft = hoverRight = 0; }

int32_t PresetBarArrowPair::onMouseMoved(const ZYQPoint& where, const int32_t&) {
    pressed = 0;
    hover = 1;
    updateArrowHover(where);
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t PresetBarArrowPair::onMouseUp(const ZYQPoint&, const int32_t&) {
    pressed = 0;
    pressedLeft = pressedRight = 0;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t PresetBarArrowPair::onMouseEntered(const ZYQPoint& where, const int32_t&) {
    hover = 1;
    highlightCountdown = 0;
    updateArrowHover(where);
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t PresetBarArrowPair::onMouseExited(const ZYQPoint&, const int32_t&) {
    pressed = 0;
    hover = 0;
    highlightCountdown = kPressHighlightTicks;
    clearArrowMarks();
    redrawPeer();
    return kZYQMouseHandled;
}
