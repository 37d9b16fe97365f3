/*
 * Gives multi-position switches a mouse-up that ends the edit, redraws and reports the event
 * handled.
 */
#include "gui/engine/ZYQHorizontalSwitch.h"

ZYQHorizontalSwitch::ZYQHorizontalSwitch(const ZYQRect& rect, int32_t tag, ZYQBitmap* background)
    : ZYQBaseControl(rect, tag, background, kZYQViewHorizontalSwitch) {}

int32_t ZYQHorizontalSwitch::onMouseUp(const ZYQPoint&, const int32_t&) {
    endEdit();
    redrawPeer();
    return kZYQMouseHandled;
}
