// Effect DSP: the host's separate channel buffers to and from the effect's stereo samples, and
// the dither added on the way in, with the widest vector unit the DSP may use. Every variant gives
// the same numbers (the conversions are exact or round the same way).
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

template <typename Sample>
struct ZYQChannelCopy {
    // out[i] = stereo(left[i], right[i]).
    void (*read)(const Sample* left, const Sample* right, ZYQStereo* out, int32_t count);
    // right[i] = the right lane of in[i] for every i, then left[i] = the left lane; with right
    // equal to left only the left lane is written.
    void (*write)(const ZYQStereo* in, Sample* left, Sample* right, int32_t count);
};

ZYQChannelCopy<float> selectChannelCopy32();
ZYQChannelCopy<double> selectChannelCopy64();

// samples[i] = withinOrZero(samples[i], largest) + stereo(dither[i]): an infinite, NaN or larger
// input enters as 0.
using ZYQAddDitherFunction = void (*)(ZYQStereo* samples, const double* dither, int32_t count,
                                      double largest);

ZYQAddDitherFunction selectAddDither();
