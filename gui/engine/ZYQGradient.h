// GUI engine: a colour gradient made by a ZYQDrawContext and ended with release().
#pragma once

#include "gui/engine/ZYQColor.h"

class ZYQGradient {
public:
    virtual ~ZYQGradient() = default;
    // The position is clamped to 0 .. 1.
    virtual void addColorStop(const ZYQColor& color, double position) = 0;
    virtual void release() = 0;
    // Replaces every stop by the two given ones.
    virtual void setColors(const ZYQColor& color1, const ZYQColor& color2, double start1, double start2) = 0;
};
