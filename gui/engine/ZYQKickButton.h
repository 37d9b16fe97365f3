// GUI engine: a momentary button; a click is one complete edit with the value 1.0. Its
// background holds three frames: normal, under the mouse, pressed.
#pragma once

#include "gui/engine/ZYQBaseControl.h"

class ZYQKickButton : public ZYQBaseControl {
public:
    ZYQKickButton(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background);

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;

    bool isHovered() const { return hover; }

protected:
    int32_t frameHeight;
    bool hover = false;
    bool pressed = false;
};
