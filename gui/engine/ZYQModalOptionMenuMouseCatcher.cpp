/*
 * Forwards each press the invisible catcher receives to the open menu, and double clicks also to
 * the handler, then asks for no further moved or up events for that press.
 */
#include "gui/engine/ZYQModalOptionMenuMouseCatcher.h"

#include "gui/engine/ZYQModalOptionMenu.h"
#include "gui/engine/ZYQModalOptionMenuPackageHandler.h"

ZYQModalOptionMenuMouseCatcher::ZYQModalOptionMenuMouseCatcher(const ZYQRect& rect, int32_t tag)
    : ZYQKickButton(rect, tag, nullptr) {}

ZYQModalOptionMenuMouseCatcher::~ZYQModalOptionMenuMouseCatcher() { menu = nullptr; }

void ZYQModalOptionMenuMouseCatcher::draw(ZYQDrawContext*) {}

int32_t ZYQModalOptionMenuMouseCatcher::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (menu)
        menu->onMouseDown(where, buttons);
    // The menu gets the press before the handler hears of a double click.
    if ((buttons & kZYQDoubleClick) && handler)
        handler->onMenuDoubleClick(where, buttons);
    return kZYQMouseHandledNoMoreEvents;
}
