/*
 * Draws the zoom menu with separator lines and runs its handler, which places the menu beside the
 * percentage button, turns the chosen item into a zoom factor and passes that factor to the
 * button. showMenu lets the base handler open the menu, then moves it inside the layer and marks
 * the button open. hideMenu reads the selected item's id. A 5 % step is applied with the menu kept
 * open; a percentage is capped to the main screen and the menu closes. Every factor goes through
 * reportFactor, which writes the button's zoomFactor and label and fires its change and wheel
 * paths; steppingInMenu is raised only around a step's report.
 */
#include "presetbar/PresetBarScaleMenu.h"

#include "gui/editor/ZYQZoom.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/PresetBarMainScreen.h"
#include "presetbar/PresetBarScaleMenuButton.h"
#include "presetbar/ZYQPresetBar.h"

#include <algorithm>
#include <cmath>

namespace {

// One "Increase 5%" or "Decrease 5%" step: 0.05 is added to or taken from the clamped current
// factor.
constexpr double kZoomStep = 0.05;
// Room left on the screen for the host window's title bar and borders.
constexpr double kScreenMargin = 50.;
// Added to the browser overlay's height in capToMainScreen, so the height cap counts the strip as
// well.
constexpr double kStripHeight = 52.;
constexpr ZYQColor kSeparatorColor = makeZYQColor(0xB8, 0xB8, 0xB8, 0xC8);
// The items a separator line is drawn above: "Increase 5%" and "Close".
constexpr size_t kSeparatedItems[] = {8, 10};

}  // namespace

void PresetBarScaleModalOptionMenu::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    ZYQModalOptionMenu::draw(context);
    context->setLineWidth(1.);
    context->setFrameColor(kSeparatorColor);
    for (size_t index : kSeparatedItems) {
        // Skips a separator whose item the menu lacks, so a shorter list draws no line from an
        // out-of-range item.
        if (index >= items.size())
            continue;
        const double y = items[index].rect.top;
        context->drawLine({viewRect.left, y}, {viewRect.right, y});
    }
}

PresetBarScaleModalOptionMenuHandler::PresetBarScaleModalOptionMenuHandler(const ZYQRect& rect, int32_t tag)
    : ZYQModalOptionMenuPackageHandler(rect, tag, nullptr) {}

ZYQModalOptionMenu* PresetBarScaleModalOptionMenuHandler::createMenu() {
    // The menu is built at the origin with its fixed size; showMenu moves it beside the button
    // once it is shown.
    menuRect = {0., 0., kZoomMenuWidth, kZoomMenuHeight};
    return new PresetBarScaleModalOptionMenu(menuRect, tag);
}

void PresetBarScaleModalOptionMenuHandler::showMenu() {
    ZYQModalOptionMenuPackageHandler::showMenu();
    // Moves the menu only after the base class has shown it and a layer and button exist, since
    // placeBesideButton reads the button's rectangle.
    if (shown && menu && layer && scaleButton) {
        menuRect = placeBesideButton(menuRect.getWidth(), menuRect.getHeight());
        menu->setViewSize(menuRect);
    }
    if (scaleButton) {
        scaleButton->setValue(1.);
        scaleButton->setDirty(true);
    }
}

// The menu opens under the percentage button, aligned to its left edge. Where it would reach
// past the editor's bottom edge (its last items could not be clicked) it moves up to fit and
// to the right of the button: it never covers the button, so the second press of a double
// click on the percentage lands on the button's mouse catcher, never on an item.
ZYQRect PresetBarScaleModalOptionMenuHandler::placeBesideButton(double width, double height) const {
    ZYQRect button = scaleButton->getViewSize();
    if (presetBar && presetBar->views.barContainer) {
        const ZYQRect bar = presetBar->views.barContainer->getViewSize();
        // The button's rectangle is relative to the bar container; adding the container's origin
        // gives layer coordinates, e.g. a button at left 4 in a container at left 100 starts at
        // 104.
        button = {button.left + bar.left, button.top + bar.top, button.right + bar.left, button.bottom + bar.top};
    }
    const ZYQRect bounds = layerRect();
    double left = button.left + 1.;
    double top = button.bottom + 1.;
    // E.g. with a layer bottom of 400, a button bottom of 300 and a height of 340: 301 + 340 >
    // 400, so top becomes 60 (if the layer top allows) and the menu starts one point right of the
    // button.
    if (top + height > bounds.bottom) {
        top = std::max(bounds.top, bounds.bottom - height);
        left = button.right + 1.;
    }
    // Keeps the menu inside the layer horizontally; where the layer is narrower than the menu, the
    // left bound wins.
    left = std::max(bounds.left, std::min(left, bounds.right - width));
    return {left, top, left + width, top + height};
}

void PresetBarScaleModalOptionMenuHandler::hideMenu() {
    if (!scaleButton)
        return;
    // The menu is built when missing so a selection can be read; without a menu, id stays -1 and
    // nothing is applied.
    if (!menu)
        setupMenu();
    ZYQZoomMenuId id = -1;
    const int32_t selected = menu ? menu->getSelectedIndex() : -1;
    if (menu && selected >= 0 && selected < static_cast<int32_t>(menu->getItems().size()))
        id = menu->getItems()[static_cast<size_t>(selected)].id;
    if (id == kZoomMenuIncrease || id == kZoomMenuDecrease) {
        const double step = id == kZoomMenuIncrease ? kZoomStep : -kZoomStep;
        steppingInMenu = true;
        // The factor is clamped before the step and the sum again after it, e.g. 1.0 becomes 1.05
        // unless clampZoom limits it. The base hideMenu is skipped, so the menu stays shown, and
        // steppingInMenu makes closeZoomMenu leave it open during the report.
        reportFactor(ZYQsonics::clampZoom(ZYQsonics::clampZoom(scaleButton->zoomFactor) + step));
        steppingInMenu = false;
        finishChoice(true);
        return;
    }
    ZYQModalOptionMenuPackageHandler::hideMenu();
    // Close (id 0) and no selection only close the menu; any other id is a percentage, e.g. id 150
    // becomes 1.5 before clampZoom and the screen cap.
    if (id != kZoomMenuClose && id != -1)
        reportFactor(capToMainScreen(ZYQsonics::clampZoom(id * 0.01)));
    finishChoice(false);
}

void PresetBarScaleModalOptionMenuHandler::reportFactor(double factor) {
    scaleButton->zoomFactor = factor;
    scaleButton->setZoomLabel(factor);
    scaleButton->zoomFactorSet = false;
    scaleButton->valueChanged();
    // A zero-distance wheel step leaves the factor unchanged apart from clampZoom, sets
    // zoomFactorSet again and reports a second time, now as a factor to apply.
    scaleButton->onWheel({}, 0.f, 0);
}

void PresetBarScaleModalOptionMenuHandler::finishChoice(bool menuOpen) {
    if (menu) {
        menu->setSelectedIndex(-1);
        menu->setHoveredIndex(-1);
    }
    scaleButton->setValue(menuOpen ? 1. : 0.);
    scaleButton->setDirty(true);
}

double PresetBarScaleModalOptionMenuHandler::capToMainScreen(double factor) const {
    if (!presetBar)
        return factor;
    const PresetBarScreenSize screen = mainScreenSize(presetBar->engine());
    const ZYQRect& area = presetBar->layout.browserOverlay;
    const double width = area.getWidth();
    const double height = area.getHeight() + kStripHeight;
    double capped = factor;
    // A zero or negative size sets no limit on that axis.
    if (width > 0.)
        capped = std::min(capped, screen.width / width);
    if (height > 0.)
        capped = std::min(capped, (screen.height - kScreenMargin) / height);
    // Rounds down to whole percent, e.g. 1.2378 becomes 1.23, so the result stays at or under both
    // caps.
    return std::floor(capped * 100.) * 0.01;
}

void PresetBarScaleModalOptionMenuHandler::onMenuDoubleClick(const ZYQPoint& where, const int32_t& buttons) {
    // The button's onMouseDown treats a double-click flag as a reset to 1.
    if (scaleButton)
        scaleButton->onMouseDown(where, buttons);
}
