// Controller: a host parameter with the SDK's standard information and text ("On"/"Off" for two
// steps, else the normalised value with 4 decimals), for the ids the product tables do not
// describe (bypass, heartbeat, bulk-change markers).
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace ZYQsonics {

class StandardParameter : public Steinberg::Vst::Parameter {
public:
    StandardParameter(const Steinberg::Vst::TChar* title, Steinberg::Vst::ParamID id, Steinberg::int32 stepCount,
                      Steinberg::Vst::ParamValue defaultValue, Steinberg::int32 hostFlags);

    // A host may ask for the text of any value: one outside 0 to 1 is shown as the nearest end,
    // so that the text always fits the host's buffer.
    void toString(Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 text) const override;
};

}  // namespace ZYQsonics
