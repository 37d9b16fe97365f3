/*
 * Picks where a floating window's top-left corner goes so that the window stays inside one
 * screen's work area. The screen chosen is the one whose frame overlaps the window most. The
 * corner is then pulled back inside that screen's work area, first on x and then on y.
 */
#include "gui/editor/FloatingWindowPlacement.h"

#include <algorithm>

using namespace VSTGUI;

namespace ZYQsonics {

namespace {

double overlapArea(const CRect& a, const CRect& b)
{
    // A negative width or height means the rectangles do not meet, and the overlap counts as zero.
    const double width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0. && height > 0. ? width * height : 0.;
}

}  // namespace

CPoint keepOnScreen(const std::vector<Screen>& screens, const CPoint& where, double width, double height)
{
    const CRect window(where.x, where.y, where.x + width, where.y + height);
    const Screen* best = nullptr;
    // Starting below zero means the first screen is chosen even with no overlap. A later screen
    // replaces it only with a strictly larger area.
    double bestArea = -1.;
    for (const Screen& screen : screens) {
        const double area = overlapArea(screen.frame, window);
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    if (!best)
        return where;
    const CRect& work = best->workArea;
    CPoint topLeft = where;
    // Pulls the window in from the right. Example: a work area from 0 to 1920, x 1800 and width
    // 300 give 2100 > 1920, so x becomes 1620.
    if (work.right < topLeft.x + width)
        topLeft.x = work.right - width;
    // Applied after the right-edge shift, so a window wider than the work area ends at the left
    // edge. Example: width 2000 gives -80, which becomes 0.
    topLeft.x = std::max(work.left, topLeft.x);
    if (work.bottom < topLeft.y + height)
        topLeft.y = work.bottom - height;
    topLeft.y = std::max(work.top, topLeft.y);
    return topLeft;
}

}  // namespace ZYQsonics
