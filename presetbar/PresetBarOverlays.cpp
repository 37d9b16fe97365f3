// Opening and closing the preset browser and the configuration overlay, with the GUI messages
// the product panel follows.
#include "presetbar/ZYQPresetBar.h"

#include "controller/BaseParametersController.h"
#include "effect/tables/ParameterIds.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarPresetMenu.h"

#include <initializer_list>

void ZYQPresetBar::togglePresetBrowser() {
    ZYQMasterGraphicalEngine* shell = engine();
    // Without the engine or either container nothing toggles, and browserOpen keeps its value.
    if (!shell || !views.barContainer || !views.browserContainer)
        return;
    if (!browserOpen) {
        // The open message goes out before the view is added; the closed message at the end goes
        // out only after the name controls show the closed state.
        shell->editParameter(kGuiMessageBrowserOpen, 1.);
        shell->addView(views.browserContainer);
        browserOpen = true;
        // Resizing is held while the browser is open and released when it closes.
        shell->holdResize(true);
        // The browser is refreshed on each open, so it shows the manager's current selection.
        if (browser)
            browser->refreshFromModel();
    } else {
        shell->removeView(views.browserContainer);
        browserOpen = false;
        shell->holdResize(false);
    }
    // A control that is not a PresetBarNameControl casts to null and is skipped below.
    auto* attached = dynamic_cast<PresetBarNameControl*>(views.attachedNameControl);
    for (PresetBarNameControl* control : {views.nameControl, attached}) {
        if (!control)
            continue;
        control->setValue(browserOpen ? 1. : 0.);
        control->setDirty(true);
    }
    if (!browserOpen)
        shell->editParameter(kGuiMessageBrowserClosed, 1.);
}

void ZYQPresetBar::toggleConfigMenu() {
    ZYQMasterGraphicalEngine* shell = engine();
    if (!shell || !views.barContainer || !views.configContainer)
        return;
    if (!configOpen) {
        shell->editParameter(kGuiMessageConfigOpen, 1.);
        shell->addView(views.configContainer);
        configOpen = true;
        shell->holdResize(true);
        if (configMenu) {
            // The update status is evaluated before the overlay's opened handler runs, and again
            // after closing.
            refreshUpdateStatus();
            configMenu->onOverlayOpened();
        }
    } else {
        shell->removeView(views.configContainer);
        configOpen = false;
        shell->holdResize(false);
    }
    if (views.configButton) {
        views.configButton->setValue(configOpen ? 1. : 0.);
        views.configButton->setDirty(true);
    }
    if (!configOpen) {
        // Closing sends the rear-panel close message before the configuration closed message.
        shell->editParameter(kGuiMessageRearPanelClose, 1.);
        shell->editParameter(kGuiMessageConfigClosed, 1.);
        refreshUpdateStatus();
    }
}

// The cached update result evaluated again; the editor redraws when what it shows changed.
void ZYQPresetBar::refreshUpdateStatus() {
    ZYQMasterGraphicalEngine* shell = engine();
    ZYQBaseParametersController* parameters = shell ? shell->getParametersController() : nullptr;
    // refreshUpdateStatus(false) returns true when the shown result changed; only then is the
    // whole editor invalidated.
    if (parameters && parameters->refreshUpdateStatus(false))
        shell->invalidate();
}
