// Effect DSP: the output peak meter: a falling peak and the highest peak since the last read.
#pragma once

#include "effect/dsp/Stereo.h"

#include <algorithm>
#include <cstdint>

class ZYQPeakMeter {
public:
    static constexpr float kFloor = 1e-5f;
    // Reads as 1.0, the top of the scale (+6 dBFS).
    static constexpr float kOver = 2.0f;
    // A falling peak below 0.01 drops to nothing. 0.01f is the largest float below 0.01, so
    // comparing with it in single precision gives the same answer as comparing in double.
    static constexpr float kSilentFloat = 0.01f;

    void reset();
    // Fall factor per sample for a rate: 26.8 dB per second at any rate.
    static float fallFactor(double sampleRate);

    // Meters one sample: the larger magnitude of the two channels, or the left one for mono.
    // The peak takes the level when the level is larger; as the peak is a float, that is the
    // larger of the two once the level is rounded to a float.
    void tick(ZYQStereo sample, bool mono, float fall) {
        const ZYQStereo magnitude = absolute(sample);
        const double left = leftOf(magnitude);
        const double right = rightOf(magnitude);
        const double level = mono ? left : std::max(left, right);
        mPeak = std::max(mPeak, static_cast<float>(level));
        mHold = std::max(mHold, mPeak);
        mPeak = mPeak * fall;
        mPeak = mPeak <= kSilentFloat ? 0.0f : mPeak;
    }

    // Meters count samples, as tick() would one by one. With AVX2 (and a fall factor of at most
    // 1) eight samples at a time: the peak is only ever the largest level met so far, fallen,
    // so the hold is the largest level of the run (or the peak, if larger) and the peak's chain
    // only needs its multiplications in order.
    void run(const ZYQStereo* samples, int32_t count, bool mono, float fall);

    // Half the held peak, clamped to 0..1; the hold starts again from the floor.
    double read();
    // A sample too large for a float makes the peak infinite; it becomes an over at the top of
    // the scale instead, from where it falls as usual.
    void dropNonFinite();

    float peak() const { return mPeak; }
    float hold() const { return mHold; }

private:
    float mPeak = kFloor;
    float mHold = kFloor;
};
