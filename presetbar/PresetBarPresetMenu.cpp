#include "presetbar/PresetBarPresetMenu.h"

PresetBarPresetMenu::PresetBarPresetMenu(ZYQPresetBar* bar) : bar(bar) {}

PresetBarPresetMenu::~PresetBarPresetMenu() = default;

void PresetBarPresetMenu::layout(const ZYQRect&) {}

void PresetBarPresetMenu::build(ZYQViewContainer*) {}

void PresetBarPresetMenu::onControlEvent(int32_t, double) {}

void PresetBarPresetMenu::refreshFromModel() {}

void PresetBarPresetMenu::redrawLists() {}
