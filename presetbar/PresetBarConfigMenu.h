// Preset bar: the configuration overlay over the product area: the group tabs ("Global
// settings", "Plugin information" and, with news, "Product news"), the rows of global settings
// and the completion of "Check now".
#pragma once

#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQBaseControl;
class ZYQBaseParametersController;
class ZYQConfigMenu2waySwitch;
class ZYQConfigMenuExitButton;
class ZYQConfigMenuGroupSwitch;
class ZYQConfigMenuKickButton;
class ZYQConfigPluginInfoText;
class ZYQPresetBar;
class ZYQViewContainer;

using ZYQConfigMenuGroup = int32_t;
enum : ZYQConfigMenuGroup {
    kConfigGroupGlobalSettings = 0,
    kConfigGroupPluginInformation = 1,
    kConfigGroupProductNews = 2,
};

// The rows of "Global settings", top to bottom.
enum : int32_t {
    kConfigRowManual = 0,
    kConfigRowHints = 1,
    kConfigRowVersion = 2,
    kConfigRowCheck = 3,
    kConfigRowAutomaticCheck = 4,
    kConfigRowCount = 5,
};

// Where "Check now" stands.
enum : int32_t {
    kCheckIdle = 0,
    kCheckRunning = 1,
    kCheckFinished = 2,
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
    // Tags 78, 83, 133 and 134 (the bar opens the manual, tag 76, itself).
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

    const ZYQRect& getOverlayRect() const { return overlayRect; }
    const ZYQRect& getTabStripRect() const { return tabStripRect; }
    const ZYQRect& getRowRect(int32_t row) const { return rowRects[row]; }
    double getRowSpacing() const { return rowSpacing; }
    ZYQConfigMenuGroup getGroup() const { return group; }
    int32_t getCheckState() const { return checkState; }
    ZYQConfigMenuGroupSwitch* getGroupSwitch() const { return groupSwitch; }
    ZYQConfigMenu2waySwitch* getHintsSwitch() const { return hintsRow; }
    ZYQConfigMenu2waySwitch* getAutomaticCheckSwitch() const { return automaticCheckRow; }
    ZYQConfigMenuKickButton* getCheckButton() const { return checkRow; }

private:
    // The parameters controller of the bar's editor, or null.
    ZYQBaseParametersController* parametersController() const;
    void selectGroup(ZYQConfigMenuGroup selected);
    void startUpdateCheck();
    // "updts" now, to tell after the check whether it read a manifest.
    void noteCheckStamp();
    bool checkStampChanged() const;
    // Shows the group on the switch and sizes the overlay container for it.
    void showGroupOnSwitch(ZYQConfigMenuGroup shown);
    void moveRow(ZYQBaseControl* row, int32_t index);
    // 0 while "updoff" is stored, else 1.
    static double automaticCheckValue();

    ZYQRect overlayRect;
    ZYQRect tabStripRect;
    ZYQRect groupSwitchRect;
    ZYQRect exitRect;
    ZYQRect rowRects[kConfigRowCount];
    ZYQRect newsRect;
    double rowSpacing;
    // Owned by the container once added.
    ZYQConfigMenuGroupSwitch* groupSwitch = nullptr;
    ZYQConfigMenuExitButton* exitButton = nullptr;
    ZYQConfigMenuKickButton* manualRow = nullptr;
    ZYQConfigMenu2waySwitch* hintsRow = nullptr;
    ZYQConfigPluginInfoText* versionRow = nullptr;
    ZYQConfigMenu2waySwitch* automaticCheckRow = nullptr;
    ZYQConfigMenuKickButton* checkRow = nullptr;
    int32_t checkState = kCheckIdle;
    ZYQViewContainer* container = nullptr;
    ZYQPresetBar* bar;
    ZYQConfigMenuGroup group;
    // Set while the group switch itself has sent a rear-panel message.
    uint8_t groupSwitchFlag = 0;
    bool checkStampFound = false;
    double checkStamp = 0.;
};
