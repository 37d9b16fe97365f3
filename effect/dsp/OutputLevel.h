// Effect DSP: the output level applied to the filtered samples and, while oversampling, the
// down-sampling that keeps every second of them, with the widest vector unit the DSP may use.
// Every variant does the same multiplications, so they all give the same numbers.
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

// out[i] = in[rate * i + rate - 1] * gains[rate * i + rate - 1] for i < count (rate 1 or 2).
// Returns whether any out[i] is NaN or larger in magnitude than `largest`.
using ZYQApplyLevelFunction = bool (*)(const ZYQStereo* in, const double* gains, int32_t rate,
                                       ZYQStereo* out, int32_t count, double largest);

ZYQApplyLevelFunction selectApplyLevel();
