// Controller: the host-visible parameter object of a product id: information from the product
// tables, display text from the product's formatting.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

#include <cstdint>

namespace ZYQsonics {

class ZYQVST3ParameterWrapper : public Steinberg::Vst::Parameter {
public:
    ZYQVST3ParameterWrapper(int32_t id, const char* title, const char* shortTitle, const char* units,
                            int32_t hostFlags, double defaultValue, int32_t stepCount);

    void toString(Steinberg::Vst::ParamValue normalized, Steinberg::Vst::String128 text) const override;
    // Typed values are not accepted.
    bool fromString(const Steinberg::Vst::TChar* text, Steinberg::Vst::ParamValue& normalized) const override;
};

}  // namespace ZYQsonics
