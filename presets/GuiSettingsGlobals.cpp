// The process-wide GUI settings the preset manager writes back to the host's user defaults.
// The GUI reads them at load from the same user defaults.
#include "presets/PresetManager.h"

int32_t gGuiScalePercent = 100;
int32_t gHintsShown = 1;
