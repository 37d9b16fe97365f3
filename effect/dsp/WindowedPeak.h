// Effect DSP: the largest of weight[i] * magnitude[i] over a run of interleaved stereo values,
// per channel, with the widest vector unit the processor offers. The maximum of exact products
// does not depend on the order they are compared in, so every variant gives the same result.
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

// values: count doubles, left and right interleaved; count is a multiple of 16.
using ZYQWindowedPeakFunction = ZYQStereo (*)(const double* magnitudes, const double* weights,
                                              int32_t count);

ZYQWindowedPeakFunction selectWindowedPeak();
ZYQStereo windowedPeakBaseline(const double* magnitudes, const double* weights, int32_t count);
