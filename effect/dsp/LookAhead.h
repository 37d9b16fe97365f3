// Effect DSP: the look-ahead stage after the filters: a saturator/limiter whose gain follows the
// windowed peak of the coming samples, or the plain delay of the same length when it is off.
#pragma once

#include "effect/dsp/SaturatorGain.h"
#include "effect/dsp/Stereo.h"
#include "effect/dsp/WindowedPeak.h"

#include <cstdint>

class ZYQLookAhead {
public:
    static constexpr int32_t kRingSize = 1024;
    // Windowed peak where the saturating curve m - 0.15 m^3 reaches its maximum.
    static constexpr double kKnee = 1.490526;

    ZYQLookAhead();

    // Window length and weights for the rate, empty rings, write index back to its start.
    void setUp(double sampleRate);
    // Output n is input n - delay() times the gain that the windowed peak around it asks for.
    void saturate(const ZYQStereo* in, ZYQStereo* out, int32_t count);
    // Output n is input n - delay(); the magnitudes are not recorded.
    void delay(const ZYQStereo* in, ZYQStereo* out, int32_t count);

    int32_t length() const { return mLength; }
    int32_t delay() const { return (mLength - 1) / 2; }
    const double* window() const { return mWindow; }
    int32_t writeIndex() const { return mWriteIndex; }

    // Gain of the static curve for a windowed peak m: m - 0.15 m^3 below the knee, a ceiling of
    // 0.993807 above it.
    static double gainFor(double peak) {
        if (peak < kKnee) {
            return peak * -0.15 * peak + 1.0;
        }
        return 0.993807 / peak;
    }
    // The same for both channels at once.
    static ZYQStereo gainFor(ZYQStereo peak) {
        const ZYQStereo below = peak * stereo(-0.15) * peak + stereo(1.0);
        const ZYQStereo above = stereo(0.993807) / peak;
        const ZYQStereo isBelow = _mm_cmplt_pd(peak, stereo(kKnee));
        return _mm_or_pd(_mm_and_pd(isBelow, below), _mm_andnot_pd(isBelow, above));
    }

private:
    static constexpr int32_t kRingMask = kRingSize - 1;
    static constexpr int32_t kMaxRun = 128;

    void saturateRun(const ZYQStereo* in, ZYQStereo* out, int32_t count);
    // Copies between a run and the sample ring from a slot on, wrapping at the ring's end.
    void storeRun(const ZYQStereo* in, int32_t slot, int32_t count);
    void loadRun(int32_t slot, ZYQStereo* out, int32_t count) const;
    // Records the magnitudes of a run in slots slot to slot + count - 1 (no wrap between).
    void storeMagnitudes(const ZYQStereo* in, int32_t slot, int32_t count);
    // Windowed peaks of the samples in slots first to first + count - 1 (no wrap between).
    void windowedPeaks(int32_t first, int32_t count, ZYQStereo* peaks) const;

    ZYQStereo mSamples[kRingSize];
    // Magnitudes are stored twice, kRingSize apart, so that a window is always one run.
    ZYQStereo mMagnitudes[2 * kRingSize];
    double mWindow[kRingSize];
    // The window oldest sample first, each weight twice (left and right), padded with zero
    // weights to mPaddedLength samples, a multiple of eight.
    alignas(64) double mStereoWeights[2 * kRingSize];
    int32_t mPaddedLength = 4;
    ZYQWindowedPeaks mPeaks;
    ZYQApplySaturationFunction mApplySaturation;
    int32_t mWriteIndex = kRingSize - 1;
    int32_t mLength = 1;
};
