// Product panel: the two user settings the GUI needs from the start, read from the host
// application's user defaults (key "ZYQ Lumenta: %d" with the setting's id; a missing key reads
// as 0; values are stored in 0 to 1 with a zero kept as -1.0).
#pragma once

#include <cstdint>

// Reads the stored value of a setting id from the host user defaults; 0 when missing.
using ZYQUserDefaultsReader = double (*)(int32_t settingId);

// The reader used at load.
extern ZYQUserDefaultsReader gUserDefaultsReader;

// Hints shown (1) or hidden (0) from the stored value of id 78.
int32_t hintsShownFromStoredValue(double value);
// GUI scale in percent (70 to 400) from the stored value of id 80.
int32_t guiScalePercentFromStoredValue(double value);

// Sets gHintsShown and gGuiScalePercent from the reader.
void readGuiSettings(ZYQUserDefaultsReader reader);
