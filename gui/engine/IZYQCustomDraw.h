// GUI engine: an object that paints a view container's background; the container owns it.
#pragma once

#include "gui/engine/ZYQDrawContext.h"

class IZYQCustomDraw {
public:
    virtual ~IZYQCustomDraw() = default;
    virtual void draw(ZYQDrawContext* context) = 0;
};
