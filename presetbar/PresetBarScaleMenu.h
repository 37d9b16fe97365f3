// Preset bar: the zoom menu ("70%" to "250%", "Increase 5%", "Decrease 5%", "Close") and the
// invisible one-point opener beside the percentage button that owns it. A percentage is capped
// to what fits on the main screen; the 5 % steps keep the menu open.
#pragma once

#include "gui/engine/ZYQModalOptionMenu.h"
#include "gui/engine/ZYQModalOptionMenuPackageHandler.h"

class PresetBarScaleMenuButton;
class ZYQPresetBar;

using ZYQZoomMenuId = int32_t;
enum : ZYQZoomMenuId {
    kZoomMenuClose = 0,
    kZoomMenuIncrease = 11,
    kZoomMenuDecrease = 12,
    // Every other id is a percentage.
};

constexpr double kZoomMenuWidth = 120.;
constexpr double kZoomMenuHeight = 340.;

class PresetBarScaleModalOptionMenu : public ZYQModalOptionMenu {
public:
    using ZYQModalOptionMenu::ZYQModalOptionMenu;

    // The list with a line above "Increase 5%" and one above "Close".
    void draw(ZYQDrawContext* context) override;
};

class PresetBarScaleModalOptionMenuHandler : public ZYQModalOptionMenuPackageHandler {
public:
    PresetBarScaleModalOptionMenuHandler(const ZYQRect& viewRect, int32_t tag);

    void draw(ZYQDrawContext*) override {}
    // Shows the menu inside the editor and clear of the percentage button, which shows it open.
    void showMenu() override;
    // Applies the chosen item (see the source) and closes the menu unless a 5 % step was chosen.
    void hideMenu() override;
    ZYQModalOptionMenu* createMenu() override;
    // A double click outside the open menu resets the zoom through the percentage button.
    void onMenuDoubleClick(const ZYQPoint& where, const int32_t& buttons) override;

    // True while a 5 % step reports its factor: the bar then leaves the menu open.
    bool isSteppingInMenu() const { return steppingInMenu; }

    PresetBarScaleMenuButton* scaleButton = nullptr;
    ZYQPresetBar* presetBar = nullptr;

private:
    // The factor goes to the button, whose label follows; the bar applies it through the
    // button's zero-distance wheel step.
    void reportFactor(double factor);
    // Selection and highlight cleared; the button shows the menu open or closed.
    void finishChoice(bool menuOpen);
    // The factor capped so that the zoomed editor fits on the main screen.
    double capToMainScreen(double factor) const;
    // The menu's rectangle in the layer: under the percentage button, or beside it where the
    // editor is too short.
    ZYQRect placeBesideButton(double width, double height) const;

    bool steppingInMenu = false;
};
