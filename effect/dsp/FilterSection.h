// Effect DSP: one second-order filter section whose every settings change glides over 50 ms.
#pragma once

#include "effect/dsp/Stereo.h"

#include <cstdint>

enum ZYQFilterType : int32_t {
    kFilterNone = 0,
    kFilterHighPass = 1,
    kFilterOnePoleCoefficient = 2,
    kFilterLowShelf = 3,
    kFilterPeak = 4,
    kFilterBandPass = 5,
    kFilterNotch = 6,
    kFilterHighShelf = 7,
    kFilterLowPass = 8,
    kFilterOnePoleFeedback = 9,
    kFilterAllPass = 10,
};

class ZYQSectionCascade;

struct ZYQBiquadCoefficients {
    double a0, a1, a2, b0, b1, b2;
};

// The transfer function factored into two zeros, two poles and a gain; glides move these.
struct ZYQFilterFactors {
    double zero1Real, zero1Imag, zero2Real, zero2Imag;
    double pole1Real, pole1Imag, pole2Real, pole2Imag;
    double gain;
};

class ZYQFilterSection {
public:
    ZYQFilterSection();

    void init(int32_t type, double sampleRate, double frequency, double q, double gainDecibels);
    void clear();

    void setSampleRate(double sampleRate);
    void setType(int32_t type);
    void setFrequency(double hertz);
    void setQ(double q);
    void setGain(double decibels);
    void setEnabled(int32_t enabled);
    void setImmediate(bool immediate);

    void recalculate();
    void design();
    // Forgets the filter history (after an overflow); the settings and any glide stay.
    void clearHistory();

    // Filters count samples in place.
    void process(double* buffer, int32_t count);
    // The same for two sections with equal settings (left and right channel), lane by lane;
    // the result is bit-identical to running process() on each channel.
    static void processPair(ZYQFilterSection& left, ZYQFilterSection& right, ZYQStereo* buffer,
                            int32_t count);

    double sampleRate() const { return mSampleRate; }
    int32_t type() const { return mType; }
    double frequency() const { return mFrequency; }
    double q() const { return mQ; }
    double gain() const { return mGain; }
    int32_t enabled() const { return mEnabled; }
    bool immediate() const { return mImmediate; }
    uint64_t glideRemaining() const { return mGlideRemaining; }
    uint64_t glideLength() const { return mGlideLength; }
    const ZYQBiquadCoefficients& designed() const { return mDesigned; }
    const ZYQBiquadCoefficients& current() const { return mCurrent; }

private:
    friend class ZYQSectionCascade;

    struct History {
        double x1, x2, y1, y2;
    };

    void factorise();
    void startGlide();
    void finishGlide();
    void advanceGlide();
    bool isIdle() const;
    // Filtering with fixed coefficients, the same settings as the other channel's section.
    bool isSteadyPairWith(const ZYQFilterSection& right) const;
    bool sameShape(const ZYQFilterSection& other) const;
    static void processPairSplit(ZYQFilterSection& left, ZYQFilterSection& right, ZYQStereo* buffer,
                                 int32_t count);

    double mSampleRate = 44100.0;
    int32_t mType = kFilterNone;
    double mFrequency = 1000.0;
    double mQ = 1.0;
    double mGain = 0.0;
    int32_t mEnabled = 0;
    ZYQBiquadCoefficients mDesigned{};
    ZYQBiquadCoefficients mCurrent{};
    double mLastInput = 0.0;
    History mHistory{};
    double mLastOutput = 0.0;
    ZYQFilterFactors mFactors{};
    ZYQFilterFactors mTargets{};
    ZYQFilterFactors mIncrements{};
    uint64_t mGlideRemaining = 0;
    uint64_t mGlideLength = 0;
    bool mImmediate = true;
};
