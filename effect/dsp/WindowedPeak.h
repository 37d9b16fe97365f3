// Effect DSP: the look-ahead's windowed peaks: for each of a run of samples the largest of
// weight[i] * magnitude[i] over its window, per channel, with the widest vector unit the
// processor offers. The maximum of exact products does not depend on the order they are
// compared in, so every variant gives the same result.
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

// magnitudes: left and right interleaved, the first window's oldest value first; window i
// starts one stereo sample after window i - 1. windowDoubles is a multiple of 16.
using ZYQWindowedPeaksFunction = void (*)(const double* magnitudes, const double* weights,
                                          int32_t windowDoubles, int32_t samples, ZYQStereo* peaks);

ZYQWindowedPeaksFunction selectWindowedPeaks();
void windowedPeaksBaseline(const double* magnitudes, const double* weights, int32_t windowDoubles,
                           int32_t samples, ZYQStereo* peaks);
