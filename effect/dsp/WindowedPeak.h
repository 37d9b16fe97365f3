// Effect DSP: the look-ahead's windowed peaks: for each of a run of samples the largest of
// weight[i] * magnitude[i] over its window, per channel, with the widest vector unit the
// processor offers. The maximum of exact products does not depend on the order they are
// compared in, nor on products left out that cannot reach it, so every variant gives the same
// result, bit for bit.
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

// How a mirrored window divides into stretches of taps by weight (distances from its centre).
struct ZYQWindowStretches {
    int32_t centre = 0;    // the centre tap
    int32_t reach = 0;     // distance of the farthest nonzero tap
    int32_t central = 0;   // distances 0 to central: always taken
    int32_t bandLast = 0;  // distances central + 1 to bandLast: the band
    ZYQStereo bandWeight{};   // the band's largest weight, per channel
    ZYQStereo outerWeight{};  // the largest weight beyond the band, per channel
};

class ZYQWindowedPeaks {
public:
    // Longest window, in taps.
    static constexpr int32_t kMaxTaps = 1024;
    using Function = void (*)(const double* magnitudes, const double* weights, int32_t windowDoubles,
                              int32_t samples, ZYQStereo* peaks);

    ZYQWindowedPeaks();

    // weights: the window, each weight twice (left and right), oldest tap first; windowDoubles is a
    // multiple of 16 and at most 2 * kMaxTaps. The weights are copied.
    void setWindow(const double* weights, int32_t windowDoubles);
    // magnitudes: left and right interleaved, each finite and not negative, the first window's
    // oldest value first; window i starts one stereo sample after window i - 1.
    void run(const double* magnitudes, int32_t samples, ZYQStereo* peaks) const;

private:
    alignas(64) double mWeights[2 * kMaxTaps] = {};
    int32_t mWindowDoubles = 0;
    ZYQWindowStretches mStretches;
    bool mBanded = false;
    Function mFunction;
};

// Every tap of every window, one window after the other: the reference the others must match.
void windowedPeaksBaseline(const double* magnitudes, const double* weights, int32_t windowDoubles,
                           int32_t samples, ZYQStereo* peaks);
