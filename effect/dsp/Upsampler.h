// Effect DSP: the 2x half-band up-sampler and the plain 32-sample delay that replaces it at high
// rates. Both keep the same stereo input history, so switching between them (or to the bypass)
// keeps the delay line continuous.
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

class ZYQUpsampler {
public:
    static constexpr int32_t kTaps = 127;
    static constexpr int32_t kDelay = 32;
    static constexpr int32_t kMaxPiece = 16;

    ZYQUpsampler();

    // Empties the input history.
    void clear();
    // Emits 2 * count samples at twice the rate: per input, the even sample then the odd one,
    // which is the input kDelay samples earlier scaled by the centre tap.
    void upsample(const ZYQStereo* in, ZYQStereo* out, int32_t count);
    // Each output is the input kDelay samples earlier.
    void delay(const ZYQStereo* in, ZYQStereo* out, int32_t count);

    const double* kernel() const { return mKernel; }

    using EvenSamplesFunction = void (*)(const ZYQStereo* x, const double* kernel, ZYQStereo* sums,
                                         int32_t n);

private:
    static constexpr int32_t kSpan = 2 * kDelay;
    static constexpr int32_t kCapacity = 512;

    // Appends the inputs and returns where the first of them sits in the history.
    const ZYQStereo* append(const ZYQStereo* in, int32_t count);

    EvenSamplesFunction mEvenSamples;
    double mKernel[kTaps + 1];
    // Inputs in order; the newest kSpan before the current position are always kept.
    ZYQStereo mHistory[kCapacity];
    int32_t mPosition = kSpan;
};
