#include "effect/dsp/LumentaEffect.h"

#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductInfo.h"
#include "effect/tables/ProductTables.h"
#include "effect/dsp/SectionCascade.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

constexpr double kFallbackSampleRate = 44100.0;
constexpr double kOversamplingLimit = 64000.0;
constexpr int32_t kResetSilence = 1024;

}  // namespace

ZYQLumentaEffect::ZYQLumentaEffect() {
    static constexpr int32_t kConstructionTypes[kStageCount] = {
        kFilterLowShelf, kFilterHighPass, kFilterPeak, kFilterPeak,
        kFilterHighShelf, kFilterLowPass, kFilterHighPass,
    };
    for (int32_t stage = 0; stage < kStageCount; ++stage) {
        for (ZYQFilterSection& section : mSections[stage]) {
            section.init(kConstructionTypes[stage], 88200.0, 1000.0, 1.0, 0.0);
        }
    }
    std::memset(static_cast<void*>(mInput), 0, sizeof(mInput));
    std::memset(static_cast<void*>(mUpsampled), 0, sizeof(mUpsampled));
    std::memset(static_cast<void*>(mOutput), 0, sizeof(mOutput));
    for (int32_t id = 0; id < 50; ++id) {
        setParameter(id, getParameterDefault(id));
    }
    reset();
}

// ---- Rates, reset and reports --------------------------------------------------------------

bool ZYQLumentaEffect::setSampleRate(double hertz) {
    const bool valid = hertz >= ZYQsonics::kLowestSampleRate && hertz <= ZYQsonics::kHighestSampleRate;
    mSampleRate = valid ? hertz : kFallbackSampleRate;
    reset();
    return valid;
}

void ZYQLumentaEffect::reset() {
    for (auto& pair : mSections) {
        for (ZYQFilterSection& section : pair) {
            section.setImmediate(true);
            section.clear();
        }
    }
    mMeter.reset();
    std::memset(static_cast<void*>(mInput), 0, sizeof(mInput));
    std::memset(static_cast<void*>(mUpsampled), 0, sizeof(mUpsampled));
    std::memset(static_cast<void*>(mOutput), 0, sizeof(mOutput));

    mOversampling = mSampleRate < kOversamplingLimit ? 1 : 0;
    mProcessingRate = mOversampling != 0 ? 2.0 * mSampleRate : mSampleRate;
    updateHighPass();
    updateLowBand();
    updateMidBand();
    updateHighBand();
    for (auto& pair : mSections) {
        for (ZYQFilterSection& section : pair) {
            section.setImmediate(false);
        }
    }

    mLookAhead.setUp(mSampleRate);
    mUpsampler.clear();
    mMeterFall = ZYQPeakMeter::fallFactor(mSampleRate);
    mOutputGain = mOutputGainTarget;

    float* in[kMaxChannels] = {mSilence, mSilence};
    float* out[kMaxChannels] = {mDiscard[0], mDiscard[1]};
    for (int32_t done = 0; done < kResetSilence; done += kChunkSize) {
        process32(in, out, kChunkSize);
    }
}

int32_t ZYQLumentaEffect::getLatencySamples() {
    const int32_t latency = mLookAhead.delay() + ZYQUpsampler::kDelay;
    mLatency.store(latency, std::memory_order_relaxed);
    return latency;
}

int32_t ZYQLumentaEffect::getTailSamples() {
    return kTailSamples;
}

bool ZYQLumentaEffect::canProcess32() {
    return true;
}

bool ZYQLumentaEffect::canProcess64() {
    return true;
}

bool ZYQLumentaEffect::getOutputParameter(int32_t id, double* value) {
    if (!value) {
        return false;
    }
    switch (id) {
    case kOutputMeterId: *value = mMeter.read(); return true;
    case kOutputLatencyId: *value = mLatency.load(std::memory_order_relaxed) * 1e-6; return true;
    case kOutputSampleRateId: *value = mSampleRate * 1e-6; return true;
    default: return false;
    }
}

bool ZYQLumentaEffect::receiveControllerData(const void* /*data*/, int32_t /*size*/) {
    return true;
}

// ---- Blocks ----------------------------------------------------------------------------------

void ZYQLumentaEffect::process32(float** in, float** out, int32_t numSamples) {
    processBlock(in, out, numSamples);
}

void ZYQLumentaEffect::process64(double** in, double** out, int32_t numSamples) {
    processBlock(in, out, numSamples);
}

void ZYQLumentaEffect::bypass32(float** in, float** out, int32_t numSamples) {
    bypassBlock(in, out, numSamples);
}

void ZYQLumentaEffect::bypass64(double** in, double** out, int32_t numSamples) {
    bypassBlock(in, out, numSamples);
}

// Infinite and NaN samples enter as 0 (below, with the dither, or in the bypass): one of them
// would otherwise stay in the recursive filters and silence the channel for good. When
// processed, so do finite samples too large to carry (SampleRange.h); the bypass passes them on.
template <typename Sample>
void ZYQLumentaEffect::readChunk(Sample* left, Sample* right, int32_t count) {
    if constexpr (std::is_same_v<Sample, float>) {
        mCopy32.read(left, right, mInput, count);
    } else {
        mCopy64.read(left, right, mInput, count);
    }
}

// The second channel is written first, so that with one output the first channel stays.
template <typename Sample>
void ZYQLumentaEffect::writeChunk(Sample* left, Sample* right, int32_t count) {
    if constexpr (std::is_same_v<Sample, float>) {
        mCopy32.write(mOutput, left, right, count);
    } else {
        mCopy64.write(mOutput, left, right, count);
    }
}

template <typename Sample>
void ZYQLumentaEffect::processBlock(Sample** in, Sample** out, int32_t count) {
    if (count <= 0 || !in || !out || !in[0] || !out[0]) {
        return;
    }
    Sample* inRight = in[1] ? in[1] : in[0];
    Sample* outRight = out[1] ? out[1] : out[0];
    // In mono the right lane carries a copy of the left one and is neither metered nor written.
    const bool mono = !in[1] && !out[1];
    for (int32_t start = 0; start < count; start += kChunkSize) {
        const int32_t n = count - start < kChunkSize ? count - start : kChunkSize;
        readChunk(in[0] + start, inRight + start, n);
        processChunk(n, mono, sampleRangeOf<Sample>());
        writeChunk(out[0] + start, outRight + start, n);
    }
}

template <typename Sample>
void ZYQLumentaEffect::bypassBlock(Sample** in, Sample** out, int32_t count) {
    if (count <= 0 || !in || !out || !in[0] || !out[0]) {
        return;
    }
    Sample* inRight = in[1] ? in[1] : in[0];
    Sample* outRight = out[1] ? out[1] : out[0];
    for (int32_t start = 0; start < count; start += kChunkSize) {
        const int32_t n = count - start < kChunkSize ? count - start : kChunkSize;
        readChunk(in[0] + start, inRight + start, n);
        for (int32_t i = 0; i < n; ++i) {
            mInput[i] = finiteOrZero(mInput[i]);
        }
        mUpsampler.delay(mInput, mUpsampled, n);
        mLookAhead.delay(mUpsampled, mOutput, n);
        writeChunk(out[0] + start, outRight + start, n);
    }
}

// Up to kPiecesPerChunk pieces from mInput to mOutput, following the audio. Each stage runs
// over the whole chunk; only the output level depends on the piece (its last dither value).
void ZYQLumentaEffect::processChunk(int32_t count, bool mono, const ZYQSampleRange& range) {
    addDither(count, range.largestInput);

    const int32_t rate = mOversampling != 0 ? 2 : 1;
    if (mOversampling != 0) {
        mUpsampler.upsample(mInput, mUpsampled, count);
    } else {
        mUpsampler.delay(mInput, mUpsampled, count);
    }

    // The level's recurrence runs alongside the filters; its steps are applied afterwards.
    ZYQLevelRamp level = ZYQLevelRamp::start(mOutputGain, mOutputGainTarget, mLastDither,
                                             kPieceSize * rate, mGains);
    if (mEqAll != 0) {
        runFilters(mUpsampled, rate * count, &level);
    } else {
        for (int32_t i = 0; i < rate * count; ++i) {
            level.step();
        }
    }
    mOutputGain = level.gain;

    finishChunk(count, mono, range.largestLevelled);
}

void ZYQLumentaEffect::addDither(int32_t count, double largest) {
    double dither[kChunkSize];
    mDither.fill(dither, count);
    mAddDither(mInput, dither, count, largest);
    for (int32_t start = 0, piece = 0; start < count; start += kPieceSize, ++piece) {
        const int32_t end = count - start < kPieceSize ? count : start + kPieceSize;
        mLastDither[piece] = dither[end - 1];
    }
}

void ZYQLumentaEffect::runFilters(ZYQStereo* samples, int32_t count, ZYQLevelRamp* level) {
    int32_t stages = 0;
    for (int32_t stage = 0; stage < kStageCount; ++stage) {
        if ((stage == kLowHiQStage && mLowHiQ == 0) || (stage == kHighHiQStage && mHighHiQ == 0)) {
            continue;
        }
        mStageOrder[stages][0] = &mSections[stage][0];
        mStageOrder[stages][1] = &mSections[stage][1];
        ++stages;
    }
    ZYQSectionCascade::run(mStageOrder, stages, samples, count, level);
}

// Per sample at the base rate: the output level, down-sampling (the sample in the place of the
// delayed input is kept, the other dropped), the look-ahead saturator or delay, and the meter.
void ZYQLumentaEffect::finishChunk(int32_t count, bool mono, double largest) {
    const int32_t rate = mOversampling != 0 ? 2 : 1;
    if (mApplyLevel(mUpsampled, mGains, rate, mLevelled, count, largest)) {
        recoverFromOverflow(count, largest);
    }
    if (mSat != 0) {
        mLookAhead.saturate(mLevelled, mOutput, count);
        mMeter.run(mOutput, count, mono, mMeterFall);
    } else {
        mLookAhead.delay(mLevelled, mOutput, count);
        mMeter.run(mLevelled, count, mono, mMeterFall);
    }
    mMeter.dropNonFinite();
}

// Samples beyond the output format's range, which only samples the processing would have refused
// can cause (the bypass's, still in the up-sampler's history): they go on as 0, so the look-ahead
// rings never hold one, and the filters and the up-sampler's history start again from silence
// for the next chunk.
void ZYQLumentaEffect::recoverFromOverflow(int32_t count, double largest) {
    for (int32_t i = 0; i < count; ++i) {
        mLevelled[i] = withinOrZero(mLevelled[i], largest);
    }
    for (auto& pair : mSections) {
        for (ZYQFilterSection& section : pair) {
            section.clearHistory();
        }
    }
    mUpsampler.clear();
    if (!std::isfinite(mOutputGain)) {
        mOutputGain = mOutputGainTarget;
    }
}
