/*
 * Builds the host's parameter record for one product id from the given titles, units, flags,
 * default and step count. Values are shown to the host through the product's own display text, and
 * text typed by the user is never turned into a value.
 */
#include "controller/VST3ParameterWrapper.h"

#include "controller/AsciiToHost.h"
#include "effect/tables/ProductTables.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics {

namespace {
constexpr size_t kHostStringSize = 128;
constexpr size_t kDisplayTextSize = 64;
}  // namespace

ZYQVST3ParameterWrapper::ZYQVST3ParameterWrapper(int32_t id, const char* title, const char* shortTitle,
                                                 const char* units, int32_t hostFlags, double defaultValue,
                                                 int32_t stepCount)
{
    info = {};
    info.id = static_cast<ParamID>(id);
    widenText(title, info.title, kHostStringSize);
    widenText(shortTitle, info.shortTitle, kHostStringSize);
    widenText(units, info.units, kHostStringSize);
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultValue;
    info.unitId = kRootUnitId;
    info.flags = hostFlags;
    precision = 4;
    valueNormalized = 0.0;
    // The default is clamped to 0..1 before it is applied. It is set only when it is not 0,
    // because valueNormalized already starts at 0. A default of 1.3 starts the parameter at 1,
    // while the info still records 1.3.
    double start = std::min(1.0, std::max(0.0, defaultValue));
    if (start != 0.0)
        setNormalized(start);
}

void ZYQVST3ParameterWrapper::toString(ParamValue normalized, String128 text) const
{
    // The product writes into a zero-filled 64-byte buffer, which is then widened into the host's
    // 128-character string.
    char display[kDisplayTextSize] = {};
    getParameterDisplayText(static_cast<int32_t>(info.id), display, normalized);
    widenText(display, text, kHostStringSize);
}

bool ZYQVST3ParameterWrapper::fromString(const TChar*, ParamValue&) const
{
    return false;
}

}  // namespace ZYQsonics
