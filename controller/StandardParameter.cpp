/*
 * An SDK parameter whose only change is in toString: NaN is shown as 0, and any other value is
 * clamped to 0..1 before the SDK formats it. For example, 1.7 gets the text of 1.0.
 */
#include "controller/StandardParameter.h"

#include <algorithm>
#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics {

StandardParameter::StandardParameter(const TChar* title, ParamID id, int32 stepCount, ParamValue defaultValue,
                                     int32 hostFlags)
    : Parameter(title, id, nullptr, defaultValue, stepCount, hostFlags)
{
}

void StandardParameter::toString(ParamValue normalized, String128 text) const
{
    const ParamValue shown = std::isnan(normalized) ? 0.0 : std::clamp(normalized, 0.0, 1.0);
    Parameter::toString(shown, text);
}

}  // namespace ZYQsonics
