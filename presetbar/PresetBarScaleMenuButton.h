// Preset bar: the zoom controls on the strip. The percentage button at the bar's left end
// changes the zoom with the wheel, resets it with a double, Control or Alt click, and opens the
// zoom menu with a plain click; the grip in the editor's bottom-right corner is drawn by the
// bar's corner overlay and carries the drag zoom that the bar's idle tick runs. Both only
// record a requested factor and report it with tag 81; the bar applies it.
#pragma once

#include "presetbar/PresetBarLabelButton.h"

class PresetBarScaleModalOptionMenuHandler;

// A label button that opens a menu.
class PresetBarMenuButton : public PresetBarLabelButton {
public:
    using PresetBarLabelButton::PresetBarLabelButton;
};

class PresetBarScaleMenuButton : public PresetBarMenuButton {
public:
    // Zoom factor 1.0, label "100%".
    PresetBarScaleMenuButton(const ZYQRect& viewRect, int32_t tag);

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    // One notch is 5 % (1 % with Shift); distances between -0.1 and 0.1 count as they are.
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;

    // Hides the zoom menu when it is shown and shows the button at rest; nothing while the menu
    // stays open for one of its 5 % steps.
    void closeZoomMenu();
    // "%d%%" of the factor, rounded.
    void setZoomLabel(double factor);

    double zoomFactor = 1.;
    // Set when the last report carries a factor to apply (wheel, reset, menu choice); clear when
    // it only toggles the menu.
    bool zoomFactorSet = false;
    PresetBarScaleModalOptionMenuHandler* menuHandler = nullptr;
};

class PresetBarScaleCornerControl : public PresetBarScaleMenuButton {
public:
    using PresetBarScaleMenuButton::PresetBarScaleMenuButton;

    void draw(ZYQDrawContext* context) override;
    // Taken, and nothing else: the drag is the bar's. The grip only notes that it holds a
    // left-button press, so that the bar drags the zoom for a press that began on the grip and
    // never for one that began elsewhere and crosses it.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    void onMouseCancel() override;
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;

    bool holdsPress() const { return pressed; }

private:
    bool pressed = false;
};
