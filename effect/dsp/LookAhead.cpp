/*
 * Keeps a ring of stereo samples and a doubled ring of their magnitudes, sized by setUp() from the
 * sample rate. saturate() and delay() cut a block into runs of at most kMaxRun; each run is stored
 * at the write index, then read back delay() slots earlier, so output lags input by delay().
 * saturate() also records magnitudes and gets each new slot's windowed peak from mPeaks, using the
 * weights setUp() laid out. mApplySaturation then scales the delayed samples by those peaks. Both
 * paths advance the same mWriteIndex over the same mSamples.
 */
#include "effect/dsp/LookAhead.h"

#include <cmath>
#include <cstring>

ZYQLookAhead::ZYQLookAhead()
    : mApplySaturation(selectApplySaturation()) {
    setUp(44100.0);
}

void ZYQLookAhead::setUp(double sampleRate) {
    // At 44100 Hz this gives 29.4, cut to 29, already odd, so delay() is 14; 48000 Hz gives 32,
    // made 33. An odd length gives the window a centre slot, and the cap keeps the window inside
    // the ring.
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

    // For a length of 29 this is 32. The weights are laid out reversed, so the three zero weights
    // sit at the oldest end and the real window ends on the newest sample, its centre delay()
    // slots back, where loadRun reads.
    mPaddedLength = (length + 7) / 8 * 8;
    for (int32_t j = 0; j < mPaddedLength; ++j) {
        const int32_t k = mPaddedLength - 1 - j;
        const double weight = k < length ? mWindow[k] : 0.0;
        mStereoWeights[2 * j] = weight;
        mStereoWeights[2 * j + 1] = weight;
    }
    mPeaks.setWindow(mStereoWeights, 2 * mPaddedLength);
    std::memset(static_cast<void*>(mSamples), 0, sizeof(mSamples));
    std::memset(static_cast<void*>(mMagnitudes), 0, sizeof(mMagnitudes));
    mWriteIndex = kRingSize - 1;
}


// All samples of the run are stored first, so that the wide loads of the window never wait on
// a store that has just been made.
void ZYQLookAhead::saturate(const ZYQStereo* in, ZYQStereo* out, int32_t count) {
    for (int32_t start = 0; start < count; start += kMaxRun) {
        const int32_t n = count - start < kMaxRun ? count - start : kMaxRun;
        saturateRun(in + start, out + start, n);
    }
}

void ZYQLookAhead::saturateRun(const ZYQStereo* in, ZYQStereo* out, int32_t count) {
    const int32_t first = mWriteIndex;
    storeRun(in, first, count);
    const int32_t beforeWrap = kRingSize - first < count ? kRingSize - first : count;
    storeMagnitudes(in, first, beforeWrap);
    storeMagnitudes(in + beforeWrap, 0, count - beforeWrap);
    ZYQStereo peaks[kMaxRun];
    windowedPeaks(first, beforeWrap, peaks);
    windowedPeaks(0, count - beforeWrap, peaks + beforeWrap);
    // The mask wraps a negative slot: with first 3 and delay 14, 3 - 14 = -11 reads slot 1013.
    loadRun((first - delay()) & kRingMask, out, count);
    mApplySaturation(peaks, out, count);
    mWriteIndex = (first + count) & kRingMask;
}

void ZYQLookAhead::storeMagnitudes(const ZYQStereo* in, int32_t slot, int32_t count) {
    ZYQStereo* magnitudes = mMagnitudes + slot;
    for (int32_t i = 0; i < count; ++i) {
        const ZYQStereo magnitude = absolute(in[i]);
        magnitudes[i] = magnitude;
        magnitudes[i + kRingSize] = magnitude;
    }
}

void ZYQLookAhead::windowedPeaks(int32_t first, int32_t count, ZYQStereo* peaks) const {
    if (count <= 0) {
        return;
    }
    // first + count never passes kRingSize, so reading from the second copy keeps the whole
    // window, up to mPaddedLength - 1 slots older, inside the array without a wrap.
    const ZYQStereo* oldest = mMagnitudes + first + kRingSize - (mPaddedLength - 1);
    mPeaks.run(reinterpret_cast<const double*>(oldest), count, peaks);
}

// A run is stored whole and then read back delay() slots earlier; a run is far shorter than
// the ring, so no slot it reads is overwritten before it is read.
void ZYQLookAhead::delay(const ZYQStereo* in, ZYQStereo* out, int32_t count) {
    for (int32_t start = 0; start < count; start += kMaxRun) {
        const int32_t n = count - start < kMaxRun ? count - start : kMaxRun;
        const int32_t first = mWriteIndex;
        storeRun(in + start, first, n);
        loadRun((first - delay()) & kRingMask, out + start, n);
        mWriteIndex = (first + n) & kRingMask;
    }
}

void ZYQLookAhead::storeRun(const ZYQStereo* in, int32_t slot, int32_t count) {
    const int32_t beforeWrap = kRingSize - slot < count ? kRingSize - slot : count;
    std::memcpy(static_cast<void*>(mSamples + slot), in, beforeWrap * sizeof(ZYQStereo));
    std::memcpy(static_cast<void*>(mSamples), in + beforeWrap, (count - beforeWrap) * sizeof(ZYQStereo));
}

void ZYQLookAhead::loadRun(int32_t slot, ZYQStereo* out, int32_t count) const {
    const int32_t beforeWrap = kRingSize - slot < count ? kRingSize - slot : count;
    std::memcpy(static_cast<void*>(out), mSamples + slot, beforeWrap * sizeof(ZYQStereo));
    std::memcpy(static_cast<void*>(out + beforeWrap), mSamples, (count - beforeWrap) * sizeof(ZYQStereo));
}
