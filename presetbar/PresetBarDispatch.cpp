// The bar's single entry for user actions: every value change of every control of the editor
// arrives here with its tag, before the product panel sees it.
#include "presetbar/ZYQPresetBar.h"

#include "effect/tables/ParameterIds.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarNewsMenu.h"
#include "presetbar/PresetBarPresetMenu.h"
#include "presetbar/PresetBarTags.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetManager.h"

#include <cstring>
#include <initializer_list>

// Process-wide, so the news group opens by itself at most once per process, on the first opening
// of the configuration menu that finds news.
bool gNewsAutoShown = false;

namespace {

// Inclusive on both ends, so every slot from the first to the last favourite tag counts.
bool isFavoriteSlotTag(int32_t tag) { return tag >= kTagFavoriteSlot0 && tag <= kTagLastFavoriteSlot; }

// A value reported as exactly one half is a Shift-click.
constexpr double kShiftClickValue = 0.5;

}  // namespace

void ZYQPresetBar::onControlEvent(int32_t tag, double value) {
    ZYQPresetManager* manager = presetManager();
    switch (tag) {
        case kTagPresetName:
            closeZoomMenu();
            // A click on the name closes the configuration overlay first, so the browser toggled
            // by finishRename never opens on top of it.
            if (configOpen)
                toggleConfigMenu();
            finishRename();
            break;
        case kTagNudge:
            closeZoomMenu();
            if (manager) {
                // Values above one half step forward; anything else, zero included, steps back.
                if (static_cast<float>(value) > 0.5f)
                    manager->nextPreset();
                else
                    manager->previousPreset();
            }
            refreshPresetViews();
            break;
        case kTagSave:
            closeZoomMenu();
            savePresetToFile();
            editor->releaseFocus();
            break;
        case kTagCopy:
            closeZoomMenu();
            if (manager)
                manager->copyToClipboard();
            break;
        case kTagPaste:
            closeZoomMenu();
            if (manager)
                manager->pasteFromClipboard();
            updatePresetNameLabel();
            break;
        case kTagManualOpen:
            editor->releaseFocus();
            if (browser && configMenu && manager)
                openOperationManual();
            editor->releaseFocus();
            break;
        case kTagHintsSwitch:
        case kTagConfigGroup:
        case kTagAutomaticCheck:
        case kTagCheckNow:
            if (configMenu)
                configMenu->onControlEvent(tag, value);
            break;
        case kTagZoom:
            applyZoomEvent();
            break;
        case kTagConfigMenu:
            editor->releaseFocus();
            closeZoomMenu();
            // The browser is closed before the menu toggles, so at most one overlay is open
            // afterwards.
            if (browserOpen)
                togglePresetBrowser();
            toggleConfigMenu();
            // Runs only when the toggle just opened the menu and the switch already shows three
            // groups.
            if (configOpen && !gNewsAutoShown && configMenu && configMenu->hasNewsGroup()) {
                gNewsAutoShown = true;
                configMenu->showNewsGroup();
            }
            break;
        case kTagBrowserGroup:
        case kTagBrowserCategory:
        case kTagBrowserPresets:
        case kTagBrowserReserved1:
        case kTagBrowserReserved2:
        case kTagBrowserReserved3:
        case kTagDesignerLogo:
            if (browser)
                browser->onControlEvent(tag, value);
            break;
        case kTagBrowserFooter:
            editor->releaseFocus();
            break;
        case kTagUndoRedo:
            closeZoomMenu();
            if (manager) {
                if (static_cast<float>(value) > 0.5f)
                    manager->redo();
                else
                    manager->undo();
            }
            // Undo and redo can change the active setup, so the A/B indicator is refreshed before
            // the preset views.
            updateABIndicator();
            refreshPresetViews();
            break;
        case kTagSetupSwitch:
            closeZoomMenu();
            if (manager)
                manager->selectSetup(value < 0.5);
            updateABIndicator();
            refreshPresetViews();
            break;
        case kTagSetupCopy:
            closeZoomMenu();
            if (manager)
                manager->copySetup(manager->isSetupAActive());
            break;
        case kTagCloseOverlays:
            // Replays the usual actions, so closing goes through the same focus, rename and toggle
            // steps as a click on the name or the menu button.
            if (browserOpen)
                onControlEvent(kTagPresetName, 1.);
            if (configOpen)
                onControlEvent(kTagConfigMenu, 1.);
            break;
        case kTagUserDefaultSlot:
            closeZoomMenu();
            onFavoriteSlot(kFavoriteUserDefault, value);
            break;
        case kTagAssign:
            closeZoomMenu();
            break;
        case kTagNewsText:
            // The menu opens first if closed, with the browser shut, then switches to news; if
            // there is no news group, only the opening happens.
            if (!configOpen) {
                editor->releaseFocus();
                closeZoomMenu();
                if (browserOpen)
                    togglePresetBrowser();
                toggleConfigMenu();
            }
            if (configMenu)
                configMenu->showNewsGroup();
            break;
        case kTagNewsDownload:
        case kTagNewsSite:
        case kTagNewsHistory:
        case kTagNewsCheckItOut:
            if (newsMenu)
                newsMenu->openLink(tag);
            break;
        default:
            if (isFavoriteSlotTag(tag)) {
                closeZoomMenu();
                // The slot index is counted from the first favourite tag, so that tag is slot 0.
                onFavoriteSlot(tag - kTagFavoriteSlot0, value);
            }
            break;
    }
    // Any action but the Assign button's own ends Assign mode, a knob turn included.
    if (tag != kTagAssign && views.assignButton) {
        views.assignButton->setValue(0.);
        views.assignButton->setDirty(true);
    }
    // Slot captions can change after storing, clearing or recalling, and after Assign turns on or
    // off.
    if (tag == kTagUserDefaultSlot || tag == kTagAssign || isFavoriteSlotTag(tag))
        refreshSlotTexts();
}

// In Assign mode a click stores the current preset in the slot and a Shift-click clears it;
// otherwise the click recalls the slot.
void ZYQPresetBar::onFavoriteSlot(int32_t slot, double value) {
    ZYQPresetManager* manager = presetManager();
    if (!views.assignButton || !manager)
        return;
    // The integer cast counts only values of 1 or more as Assign mode; 0.5 is truncated to off.
    const bool assignMode = static_cast<int32_t>(views.assignButton->getValue()) != 0;
    if (assignMode) {
        // Exact comparison: only a value of exactly 0.5 clears; any other value stores.
        if (value == kShiftClickValue)
            manager->clearFavorite(slot);
        else
            manager->storeFavorite(slot);
    } else if (slot == kFavoriteUserDefault) {
        manager->loadNewInstanceDefault();
    } else {
        manager->recallFavorite(slot);
    }
}

// A finished rename renames the preset; a rename box that was emptied or left unchanged (Escape
// puts the old text back) only ends the edit. Otherwise the click opens or closes the browser,
// once however many name controls there are.
void ZYQPresetBar::finishRename() {
    bool renameFinished = false;
    auto* attached = dynamic_cast<PresetBarNameControl*>(views.attachedNameControl);
    // Both name controls are asked even after one finished, so each pending edit is consumed.
    for (PresetBarNameControl* control : {views.nameControl, attached}) {
        if (!control)
            continue;
        const char* name = nullptr;
        if (!control->takeEditedName(&name))
            continue;
        renameFinished = true;
        if (name && std::strcmp(name, control->getDisplayName()) != 0)
            renameCurrentPreset(name);
    }
    // A finished rename, changed or not, ends here without touching the browser.
    if (renameFinished)
        return;
    editor->releaseFocus();
    togglePresetBrowser();
}

// Updates the name label, then the browser's view of the model when a browser exists.
void ZYQPresetBar::refreshPresetViews() {
    updatePresetNameLabel();
    if (browser)
        browser->refreshFromModel();
}
