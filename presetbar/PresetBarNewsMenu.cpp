#include "presetbar/PresetBarNewsMenu.h"

PresetBarNewsMenu::PresetBarNewsMenu(ZYQPresetBar* bar) : bar(bar) {}

PresetBarNewsMenu::~PresetBarNewsMenu() = default;

void PresetBarNewsMenu::layout(const ZYQRect&) {}

void PresetBarNewsMenu::build(ZYQViewContainer*) {}

void PresetBarNewsMenu::refreshTexts() {}

void PresetBarNewsMenu::openLink(int32_t) {}

void PresetBarNewsMenu::draw(ZYQDrawContext*) {}
