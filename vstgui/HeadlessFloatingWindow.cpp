/*
 * Records what a floating window is told and lets a script press Escape or take the focus away;
 * both ask the delegate to close.
 */
#include "vstgui/HeadlessFloatingWindow.h"

namespace VSTGUI {

namespace {
std::vector<Screen>& scriptedScreens() {
    static std::vector<Screen> screens{{CRect(0., 0., 1920., 1080.), CRect(0., 0., 1920., 1080.)}};
    return screens;
}
}  // namespace

// Copies the process-wide screen list, so setScreens changes only the windows made afterwards.
HeadlessFloatingWindow::HeadlessFloatingWindow(void* parentWindow) : parent(parentWindow), screens(scriptedScreens()) {}

void HeadlessFloatingWindow::setScreens(const std::vector<Screen>& newScreens) { scriptedScreens() = newScreens; }

void HeadlessFloatingWindow::pressEscape() {
    // Without a delegate nothing happens.
    if (delegate)
        delegate->floatingWindowUserClose();
}

void HeadlessFloatingWindow::loseFocus() {
    if (delegate)
        delegate->floatingWindowUserClose();
}

void HeadlessFloatingWindow::setContentSize(CCoord newWidth, CCoord newHeight) {
    width = clampWindowSpan(newWidth);
    height = clampWindowSpan(newHeight);
}

}  // namespace VSTGUI
