// Preset bar: the A/B switch. It reads "A / B" with the active setup's letter brightest; its
// value is 0 while setup A is active and 1 for B, and a click switches.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

class ABCompPresetBarControl : public PresetBarBasicControl {
public:
    ABCompPresetBarControl(const ZYQRect& viewRect, int32_t tag);

    void draw(ZYQDrawContext* context) override;
    // Left button only; other buttons are not handled.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    const ZYQRect& getLetterRectA() const { return letterA; }
    const ZYQRect& getLetterRectB() const { return letterB; }

protected:
    void layout() override;

private:
    ZYQRect letterA;
    ZYQRect slash;
    ZYQRect letterB;
};
