// GUI engine: a drawing context with a bitmap of its own, a movable origin and a reference count.
#pragma once

#include "gui/engine/ZYQDrawContext.h"

class ZYQOffscreenContext : public ZYQDrawContext {
public:
    virtual void retain() = 0;
    virtual void release() = 0;
    // Moves the origin of every later drawing operation; nothing is redrawn.
    virtual void setOffset(double x, double y) = 0;
    // Draws the whole bitmap into dest of the target, which must be drawing at that moment.
    virtual void copyTo(ZYQDrawContext* target, const ZYQRect& dest) = 0;
    // A new reference-counted bitmap that keeps the image alive on its own; the caller releases it.
    virtual ZYQBitmap* getBitmap() = 0;
};
