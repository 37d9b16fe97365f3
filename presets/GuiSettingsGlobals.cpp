// The process-wide GUI settings the preset manager writes back to the host's user defaults.
// Weak, because the GUI layer that reads them at load may define them as well.
#include "presets/PresetManager.h"

__attribute__((weak)) int32_t gGuiScalePercent = 100;
__attribute__((weak)) int32_t gHintsShown = 1;
