// GUI engine: the base of every self-drawn control. Its default value is a field of its own
// (0.5), not the parameter default.
#pragma once

#include "gui/engine/ZYQBaseControl.h"

class ZYQCustomControl : public ZYQBaseControl {
public:
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;
    void setDefaultValue(double value) override;
    double getDefaultValue() override;

protected:
    ZYQCustomControl(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background);

    double customDefaultValue = 0.5;
};
