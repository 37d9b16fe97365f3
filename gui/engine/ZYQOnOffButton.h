// GUI engine: a two-state button; its background holds the off frame above the on frame.
#pragma once

#include "gui/engine/ZYQBaseControl.h"

class ZYQOnOffButton : public ZYQBaseControl {
public:
    ZYQOnOffButton(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background);

    void draw(ZYQDrawContext* context) override;
    // A left press toggles the value and opens an edit that the mouse-up ends.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;
};
