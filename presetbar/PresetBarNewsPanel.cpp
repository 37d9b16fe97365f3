// Showing and hiding the news panel below the configuration overlay's tab strip.
#include "presetbar/ZYQPresetBar.h"

void ZYQPresetBar::showNewsPanel(bool) {}
