// Showing the preset manager's state: the preset name with its number and modified mark, and
// the active setup.
#include "presetbar/ZYQPresetBar.h"

#include "presetbar/ABCompPresetBarControl.h"
#include "presetbar/ABCopyPresetBarControl.h"
#include "presetbar/PresetBarNameControl.h"
#include "presets/PresetManager.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr size_t kPrefixSize = 32;

// "CP:" for a preset outside the library, else its number with two digits at least.
void presetNumberPrefix(int32_t index, char (&prefix)[kPrefixSize]) {
    if (index < 0)
        std::snprintf(prefix, sizeof prefix, "CP:");
    else
        std::snprintf(prefix, sizeof prefix, index < 10 ? "0%d: " : "%d: ", index);
}

}  // namespace

void ZYQPresetBar::refreshAll() {
    refreshPresetViews();
    if (!presetManager())
        return;
    updateABIndicator();
    synchroniseZoom();
}

void ZYQPresetBar::updatePresetNameLabel() {
    ZYQPresetManager* manager = presetManager();
    if (!manager)
        return;
    char prefix[kPrefixSize];
    presetNumberPrefix(manager->currentPresetIndex(), prefix);
    const char* name = manager->liveRecord().name;
    const bool modified = manager->isModified();
    // The modified mark is drawn by the name control, so that a rename starts from the bare name.
    auto* attached = dynamic_cast<PresetBarNameControl*>(views.attachedNameControl);
    for (PresetBarNameControl* control : {views.nameControl, attached}) {
        if (!control)
            continue;
        control->setDisplayName(prefix, name);
        control->setModifiedMark(modified);
        control->setDirty(true);
    }
}

void ZYQPresetBar::updateABIndicator() {
    ZYQPresetManager* manager = presetManager();
    if (!manager)
        return;
    const bool setupA = manager->isSetupAActive();
    if (views.setupSwitch) {
        views.setupSwitch->setValue(setupA ? 0. : 1.);
        views.setupSwitch->setDirty(true);
    }
    if (views.setupCopy) {
        views.setupCopy->setCopiesAToB(setupA);
        views.setupCopy->setDirty(true);
    }
}
