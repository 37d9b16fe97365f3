#include "effect/dsp/LookAhead.h"

#include <cmath>
#include <cstring>

ZYQLookAhead::ZYQLookAhead() : mPeakFunction(selectWindowedPeak()) {
    setUp(44100.0);
}

void ZYQLookAhead::setUp(double sampleRate) {
    int32_t length = static_cast<int32_t>(sampleRate / 1500.0);
    if (length % 2 == 0) {
        length += 1;
    }
    if (length > kRingSize - 1) {
        length = kRingSize - 1;
    }
    mLength = length;
    const int32_t centre = delay();
    for (int32_t k = 0; k < kRingSize; ++k) {
        mWindow[k] = 0.0;
    }
    for (int32_t k = 0; k < length; ++k) {
        const double shape = 0.5 * std::cos(2.0 * 3.1415 * (k - centre) / length) + 0.5;
        mWindow[k] = std::pow(shape, 0.7071);
    }
    mWindow[centre] = 1.0;

    mPaddedLength = (length + 7) / 8 * 8;
    for (int32_t j = 0; j < mPaddedLength; ++j) {
        const int32_t k = mPaddedLength - 1 - j;
        const double weight = k < length ? mWindow[k] : 0.0;
        mStereoWeights[2 * j] = weight;
        mStereoWeights[2 * j + 1] = weight;
    }
    std::memset(static_cast<void*>(mSamples), 0, sizeof(mSamples));
    std::memset(static_cast<void*>(mMagnitudes), 0, sizeof(mMagnitudes));
    mWriteIndex = kRingSize - 1;
}


// All samples of the run are stored first, so that the wide loads of the window never wait on
// a store that has just been made.
void ZYQLookAhead::saturate(const ZYQStereo* in, ZYQStereo* out, int32_t count) {
    const int32_t first = mWriteIndex;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t w = (first + i) & kRingMask;
        const ZYQStereo magnitude = absolute(in[i]);
        mSamples[w] = in[i];
        mMagnitudes[w] = magnitude;
        mMagnitudes[w + kRingSize] = magnitude;
    }
    const int32_t centre = delay();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t w = (first + i) & kRingMask;
        const ZYQStereo peak = windowedPeak(w + kRingSize);
        out[i] = mSamples[(w - centre) & kRingMask] * gainFor(peak);
    }
    mWriteIndex = (first + count) & kRingMask;
}

void ZYQLookAhead::delay(const ZYQStereo* in, ZYQStereo* out, int32_t count) {
    const int32_t centre = delay();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t w = mWriteIndex;
        mSamples[w] = in[i];
        out[i] = mSamples[(w - centre) & kRingMask];
        mWriteIndex = (w + 1) & kRingMask;
    }
}
