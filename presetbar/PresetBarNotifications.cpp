// What the controller announces: parameter values, the clean mark, the hints setting, the GUI
// scale, a full refresh and the product panel's rear-panel messages.
#include "presetbar/ZYQPresetBar.h"

#include "effect/tables/ParameterIds.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presets/PresetManager.h"

namespace {

constexpr int32_t kProductParameterCount = 40;
constexpr int32_t kLastProductNotification = 49;

}  // namespace

void ZYQPresetBar::onNotification(int32_t id, double value) {
    // A parameter change ends Assign mode.
    if (id < kProductParameterCount && views.assignButton) {
        views.assignButton->setValue(0.);
        views.assignButton->setDirty(true);
    }
    if (inNotification)
        return;
    ZYQPresetManager* manager = presetManager();
    if (id >= 0 && id <= kLastProductNotification) {
        if (id < kProductParameterCount) {
            updatePresetNameLabel();
            if (manager)
                updateABIndicator();
        }
        return;
    }
    switch (id) {
        case kPresetMarkCleanId:
            if (manager)
                manager->markClean();
            updatePresetNameLabel();
            break;
        case kHintsShownId:
            if (configMenu)
                configMenu->setHintsSwitch(value);
            editor->setHintsShown(value > 0.5 ? 1 : 0);
            break;
        case kGuiScaleId:
            synchroniseZoom();
            break;
        case kGuiRefreshId:
            refreshAll();
            break;
        case kGuiMessageRearPanelOpen:
        case kGuiMessageRearPanelClose:
            inNotification = true;
            onRearPanelMessage(id);
            inNotification = false;
            break;
        default:
            break;
    }
}

// 114 (the rear panel opens) keeps the configuration overlay on top, shrunk to its tab strip on
// "Plugin information". 115 (it closes) shows "Global settings" and closes the overlay, unless
// the configuration menu's own group switch sent the message.
void ZYQPresetBar::onRearPanelMessage(int32_t id) {
    if (id == kGuiMessageRearPanelOpen) {
        if (configOpen && engine()) {
            engine()->removeView(views.configContainer);
            configOpen = false;
        }
        if (configMenu)
            configMenu->takeRearPanelEcho(id);
        if (!configOpen)
            toggleConfigMenu();
        return;
    }
    const bool close = configMenu ? !configMenu->takeRearPanelEcho(id) : true;
    if (configOpen && close)
        toggleConfigMenu();
}
