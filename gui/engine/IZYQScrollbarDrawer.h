// GUI engine: an optional painter of a scroll text panel's scrollbar.
#pragma once

#include "gui/engine/ZYQDrawContext.h"

class IZYQScrollbarDrawer {
public:
    virtual ~IZYQScrollbarDrawer() = default;
    virtual void drawTrack(ZYQDrawContext* context, const ZYQRect& track) = 0;
    virtual void drawScroller(ZYQDrawContext* context, const ZYQRect& scroller, bool hovered) = 0;
};
