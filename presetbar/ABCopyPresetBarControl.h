// Preset bar: the A/B copy control. It reads "A → B" while setup A is active (a click copies A
// to B) and "B → A" while B is.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

constexpr int32_t kCopyArrowPoints = 8;

class ABCopyPresetBarControl : public PresetBarBasicControl {
public:
    ABCopyPresetBarControl(const ZYQRect& viewRect, int32_t tag);

    void draw(ZYQDrawContext* context) override;
    // Left button only; other buttons are not handled.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    // True: setup A is active and is copied to B.
    void setCopiesAToB(bool state) { copiesAToB = state ? 1 : 0; }
    bool copiesFromAToB() const { return copiesAToB != 0; }
    const ZYQPoint* getArrow() const { return arrow; }

protected:
    void layout() override;

private:
    ZYQPoint arrow[kCopyArrowPoints];
    ZYQRect letterBox;
    uint8_t copiesAToB = 1;
};
