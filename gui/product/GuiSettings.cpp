/*
 * Reads the hints flag and GUI scale from stored values, with a reader that turns a missing key
 * into 0. Stored values use -1 for a zero the user chose, so a missing key (0) falls back to the
 * default.
 */
#include "gui/product/GuiSettings.h"

#include "effect/tables/ParameterIds.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "presets/Preferences.h"

#include <algorithm>

namespace {

// A missing key reads as 0, which the callers tell apart from a stored zero (-1.0).
double readHostUserDefault(int32_t settingId) {
    double value = 0.;
    getUserDefaultsNumber(settingId, &value);
    return value;
}

}  // namespace

ZYQUserDefaultsReader gUserDefaultsReader = &readHostUserDefault;

int32_t hintsShownFromStoredValue(double value) {
    // -1 is a stored zero: hints hidden.
    if (value == -1.)
        return 0;
    if (value > 0.)
        return static_cast<int32_t>(std::min(value, 1.));
    // A missing key (0) or any other value that is not positive leaves hints shown.
    return 1;
}

int32_t guiScalePercentFromStoredValue(double value) {
    double factor = 1.;
    // A stored zero gives factor 0, which the clamp below turns into the default of 1.
    if (value == -1.)
        factor = 0.;
    else if (value > 0. && value <= 1.)
        factor = 10. * value;
    // Examples: 0.15 gives 150; 0.05 gives 0.5, raised to 70; 0.5 gives 5, capped at 400; a
    // missing key or a value above 1 keeps 1 and gives 100.
    if (factor <= 0.01)
        factor = 1.;
    else if (factor < 0.7)
        factor = 0.7;
    else if (factor > 4.)
        factor = 4.;
    // Adding 0.5 rounds to the nearest percent.
    return static_cast<int32_t>(factor * 100. + 0.5);
}

void readGuiSettings(ZYQUserDefaultsReader reader) {
    // A null reader leaves both globals unchanged.
    if (!reader)
        return;
    gHintsShown = hintsShownFromStoredValue(reader(kHintsShownId));
    gGuiScalePercent = guiScalePercentFromStoredValue(reader(kGuiScaleId));
}
