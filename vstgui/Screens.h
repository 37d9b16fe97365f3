// VSTGUI subset: the screens of the display and their work areas (the part not taken by panels),
// in pixels with y growing downward from the top of the first screen.
#pragma once

#include "vstgui/CRect.h"

#include <vector>

namespace VSTGUI {

struct Screen {
    CRect frame;
    CRect workArea;
    // The monitor the display names as its primary one.
    bool primary = false;
};

// Empty when no display can be opened.
std::vector<Screen> getScreens();

}  // namespace VSTGUI
