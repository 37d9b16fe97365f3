// Preset bar: the configuration overlay over the product area: the group tabs ("Global
// settings", "Plugin information" and, with news, "Product news"), the rows of global settings
// and the completion of "Check now".
#pragma once

#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQPresetBar;
class ZYQViewContainer;

using ZYQConfigMenuGroup = int32_t;
enum : ZYQConfigMenuGroup {
    kConfigGroupGlobalSettings = 0,
    kConfigGroupPluginInformation = 1,
    kConfigGroupProductNews = 2,
};

class PresetBarConfigMenu {
public:
    PresetBarConfigMenu(ZYQPresetBar* bar, double rowSpacing, ZYQConfigMenuGroup group);
    virtual ~PresetBarConfigMenu();
    PresetBarConfigMenu(const PresetBarConfigMenu&) = delete;
    PresetBarConfigMenu& operator=(const PresetBarConfigMenu&) = delete;

    // Computes the rectangles for the overlay (configuration container, frame coordinates) and
    // moves the controls.
    void layout(const ZYQRect& overlayRect);
    // Creates the controls into the configuration container; nothing without one.
    void build(ZYQViewContainer* container);
    // Tags 76, 78, 83, 133 and 134.
    void onControlEvent(int32_t tag, double value);
    // Group count, automatic-check switch and the update rows' positions.
    void refreshState();
    // Switches to "Product news" when that group exists.
    void showNewsGroup();
    // Completes a running "Check now" once the update check is no longer busy.
    void finishUpdateCheck();

    // What opening the overlay does to the menu: "Check now" back to idle, the state refreshed,
    // the "Hints:" switch from the process-wide flag.
    void onOverlayOpened();
    // The "Hints:" switch takes the value and redraws.
    void setHintsSwitch(double value);
    // The group switch exists and shows three groups.
    bool hasNewsGroup() const;
    // The echo of a rear-panel message: 114 selects "Plugin information" (the overlay shrinks to
    // the tab strip), 115 "Global settings" (the whole overlay). The news panel is hidden, the
    // switch follows, and the group-switch flag is cleared. Returns whether that flag was set,
    // i.e. whether the group switch itself sent the message.
    bool takeRearPanelEcho(int32_t messageId);
    // The overlay below the tab strip, where the news panel goes (frame coordinates).
    const ZYQRect& getNewsRect() const { return newsRect; }

private:
    ZYQPresetBar* bar;
    double rowSpacing;
    ZYQConfigMenuGroup group;
    ZYQRect newsRect;
};
