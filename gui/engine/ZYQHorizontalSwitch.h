// GUI engine: the base of multi-position switches; subclasses draw and handle the press.
#pragma once

#include "gui/engine/ZYQBaseControl.h"

class ZYQHorizontalSwitch : public ZYQBaseControl {
public:
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;

protected:
    ZYQHorizontalSwitch(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background);
};
