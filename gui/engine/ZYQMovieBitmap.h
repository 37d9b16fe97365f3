// GUI engine: a display that shows one frame of a vertical strip after its value (the LED meter).
#pragma once

#include "gui/engine/ZYQCustomControl.h"

class ZYQMovieBitmap : public ZYQCustomControl {
public:
    // Each frame is as high as the view.
    ZYQMovieBitmap(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background, int32_t frames);

    // Clamped; redraws only on a change. No edit check, no peer value, no link. A value that is
    // not finite is ignored.
    void setValue(double value) override;
    void draw(ZYQDrawContext* context) override;
    // A left click reports the value 0 as one complete edit.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;

    // The strip frame the value selects.
    int32_t frameIndex() const;

private:
    int32_t frames;
};
