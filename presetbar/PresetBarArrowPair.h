// Preset bar: a control with a left and a right arrow, each with its own hit box and its own
// pressed and hover marks (the nudge arrows and undo/redo). Its value is 0 after a click on the
// left arrow and 1 after one on the right.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

class PresetBarArrowPair : public PresetBarBasicControl {
public:
    using PresetBarBasicControl::PresetBarBasicControl;

    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;

    const ZYQRect& getLeftBox() const { return leftBox; }
    const ZYQRect& getRightBox() const { return rightBox; }
    bool isLeftPressed() const { return pressedLeft != 0; }
    bool isRightPressed() const { return pressedRight != 0; }
    bool isLeftHovered() const { return hoverLeft != 0; }
    bool isRightHovered() const { return hoverRight != 0; }

protected:
    void updateArrowHover(const ZYQPoint& where);
    void clearArrowMarks();

    uint8_t pressedLeft = 0;
    uint8_t pressedRight = 0;
    uint8_t hoverLeft = 0;
    uint8_t hoverRight = 0;
    ZYQRect leftBox;
    ZYQRect rightBox;
};
