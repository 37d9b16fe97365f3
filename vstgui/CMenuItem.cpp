/*
 * Defines the constructor that takes a submenu, with tag -1, and the setter that replaces the
 * shared submenu pointer.
 */
#include "vstgui/CMenuItem.h"

#include "vstgui/COptionMenu.h"

namespace VSTGUI {

CMenuItem::CMenuItem(const UTF8String& title, COptionMenu* submenu, int32_t flags)
    : title(title), flags(flags), tag(-1), submenu(submenu) {}

CMenuItem::~CMenuItem() = default;

void CMenuItem::setSubmenu(COptionMenu* menu) { submenu = SharedPointer<COptionMenu>(menu); }

}  // namespace VSTGUI
