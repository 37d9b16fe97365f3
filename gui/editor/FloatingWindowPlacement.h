// Editor: where a floating window goes so that it stays on screen.
#pragma once

#include "vstgui/Screens.h"

#include <vector>

namespace ZYQsonics {

// The top-left corner for a window of width x height asked for at where: inside the work area
// of the screen the window mostly covers (the first screen when it covers none). A window larger
// than the work area starts at its left and top edges. Without screens: where.
VSTGUI::CPoint keepOnScreen(const std::vector<VSTGUI::Screen>& screens, const VSTGUI::CPoint& where, double width,
                            double height);

}  // namespace ZYQsonics
