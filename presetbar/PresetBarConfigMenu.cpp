#include "presetbar/PresetBarConfigMenu.h"

PresetBarConfigMenu::PresetBarConfigMenu(ZYQPresetBar* bar, double rowSpacing, ZYQConfigMenuGroup group)
    : bar(bar), rowSpacing(rowSpacing), group(group) {}

PresetBarConfigMenu::~PresetBarConfigMenu() = default;

void PresetBarConfigMenu::layout(const ZYQRect&) {}

void PresetBarConfigMenu::build(ZYQViewContainer*) {}

void PresetBarConfigMenu::onControlEvent(int32_t, double) {}

void PresetBarConfigMenu::refreshState() {}

void PresetBarConfigMenu::showNewsGroup() {}

void PresetBarConfigMenu::finishUpdateCheck() {}

void PresetBarConfigMenu::onOverlayOpened() {}

void PresetBarConfigMenu::setHintsSwitch(double) {}

bool PresetBarConfigMenu::hasNewsGroup() const { return false; }

bool PresetBarConfigMenu::takeRearPanelEcho(int32_t) { return false; }
