/*
 * Paints the option menu as one bitmap at its view rect, using the disabled background only when
 * the mouse is disabled and one is set, and marks the view clean even when there is no bitmap.
 */
#include "gui/adapters/CZYQOptionMenu.h"

namespace ZYQsonics {

void CZYQOptionMenu::draw(VSTGUI::CDrawContext* context) {
    if (!context)
        return;
    VSTGUI::CBitmap* bitmap =
        (!getMouseEnabled() && getDisabledBackground()) ? getDisabledBackground() : getBackground();
    if (bitmap)
        bitmap->draw(context, getViewSize(), VSTGUI::CPoint(0., 0.), 1.f);
    setDirty(false);
}

}  // namespace ZYQsonics
