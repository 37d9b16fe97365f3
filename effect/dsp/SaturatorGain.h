// Effect DSP: the look-ahead saturator's gain applied to the delayed samples, with the widest
// vector unit the DSP may use. Every variant does the same operations, so they all give the same
// numbers.
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

// samples[i] = samples[i] * ZYQLookAhead::gainFor(peaks[i]) for i < count.
using ZYQApplySaturationFunction = void (*)(const ZYQStereo* peaks, ZYQStereo* samples, int32_t count);

ZYQApplySaturationFunction selectApplySaturation();
