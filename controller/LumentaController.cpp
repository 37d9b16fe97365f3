/*
 * Keeps a copy of every parameter value, seeded from the table defaults, so that the mid-frequency
 * text can read the ×10 switch. State bytes pass through the edit controller's preset manager.
 * After a restore, the restored values are sent back out one id at a time.
 */
#include "controller/LumentaController.h"

#include "effect/tables/MasterController.h"
#include "effect/tables/ProductTables.h"
#include "effect/tables/TextFormat.h"
#include "presets/PresetManager.h"

#include <algorithm>

ZYQBaseParametersController* createParametersController(ZYQMasterController* master)
{
    return new ZYQLumentaController(master);
}

ZYQLumentaController::ZYQLumentaController(ZYQMasterController* owner)
{
    master = owner;
    for (int32_t id = 0; id < kParamCount; ++id)
        values[id] = getParameterDefault(id);
}

void ZYQLumentaController::setParamNormalized(int32_t id, double value)
{
    if (id >= 0 && id < kParamCount)
        values[id] = value;
}

void ZYQLumentaController::getParamStringByValue(int32_t id, char* text, double value)
{
    if (id != kMfFreq) {
        ZYQBaseParametersController::getParamStringByValue(id, text, value);
        return;
    }
    // The value is clamped to 0..1 before the table lookup. With kMfTimes10 at 0.5 or more, the
    // result is scaled, so a table value of 250 is shown as 2500.
    double hertz = interpolateTable(kMidFrequencyTable, std::min(1.0, std::max(0.0, value)));
    if (values[kMfTimes10] >= 0.5)
        hertz *= 10.0;
    formatFrequency(text, hertz);
}

int32_t ZYQLumentaController::getState(uint8_t** data)
{
    ZYQPresetManager* presets = master->getPresetManager();
    // Without a preset manager the state is empty: size 0, and data is left untouched.
    return presets ? presets->getState(data) : 0;
}

bool ZYQLumentaController::setState(const uint8_t* data, int32_t size)
{
    ZYQPresetManager* presets = master->getPresetManager();
    if (!data || size <= 0 || !presets)
        return false;
    // A zero from the preset manager means the state was refused; no value is forwarded then.
    if (presets->setState(data, size) == 0)
        return false;
    // Each value the preset manager now holds goes back through the master controller, so
    // everything fed by it sees the restored preset.
    for (int32_t i = 0; i < kParamCount; ++i)
        master->setParameter(i, presets->getParameter(i));
    return true;
}
