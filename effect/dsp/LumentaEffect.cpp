#include "effect/dsp/LumentaEffect.h"

#include "effect/ParameterIds.h"
#include "effect/ProductTables.h"
#include "effect/TextFormat.h"
#include "effect/dsp/SectionCascade.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kMinSampleRate = 20000.0;
constexpr double kMaxSampleRate = 400000.0;
constexpr double kFallbackSampleRate = 44100.0;
constexpr double kOversamplingLimit = 64000.0;
constexpr int32_t kResetSilence = 1024;

constexpr double kLowCutQ = 0.728313;
constexpr double kMidAutoQDivisor = 4.489848193237492;    // 2^(13/6)
constexpr double kHighShelfQDivisor = 2.244924096618746;  // 2^(7/6)

struct PeakSetting {
    double frequency;
    double q;
    double gainShare;  // of the band gain
};

struct LowBandRow {
    PeakSetting shelf, hiQ, sub;
};

constexpr LowBandRow kLowBand35{{30, 0.27, 1.0}, {234, 0.4, -0.1689}, {4, 0.38, 0.45}};
constexpr LowBandRow kLowBand60{{54, 0.26, 1.0}, {363, 0.4, -0.251}, {5.5, 0.38, 0.68}};
constexpr LowBandRow kLowBand110{{84, 0.2, 1.0}, {548, 0.42, -0.35}, {6.4, 0.4, 0.68}};

struct HighBandRow {
    double shelfFrequency;
    double shelfQ;
    double hiQFrequency;
    double hiQQ;
    double hiQShare;
};

constexpr HighBandRow kHighBandRows[4] = {
    {20600, 0.396, 2570, 0.73, 0.355},
    {20500, 0.33, 1928, 0.65, 0.31},
    {20400, 0.2376, 1710, 0.68, 0.33},
    {14800, 0.1926, 824, 0.5, 0.17},
};

// Switches other than "EQ all" and "SAT" round to the nearest whole number.
int32_t roundedSwitch(double value) {
    return static_cast<int32_t>(value + 0.5);
}

// Growth of a band's Q with the size of its gain, for the automatic Q compensation.
double gainQFactor(double decibels) {
    return std::pow(std::pow(10.0, std::fabs(decibels) * 0.05), 0.35);
}

double signOf(double value) {
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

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

// ---- Parameter intake ----------------------------------------------------------------------

void ZYQLumentaEffect::setParameter(int32_t id, double value) {
    if (id < 0 || id >= kParamCount || !std::isfinite(value)) {
        return;
    }
    switch (id) {
    case kEqAll: mEqAll = value >= 0.5 ? 1 : 0; updateHighPass(); break;
    case kOutput:
        mOutputGainTarget = std::pow(2.0, quantisedGainDecibels(value) * 0.16666666666666666);
        break;
    case kSat: mSat = value >= 0.5 ? 1 : 0; break;
    case kHpf: mLowCutSwitch = roundedSwitch(value); updateHighPass(); break;
    case kHpfFreq: mLowCutFrequency = interpolateTable(kLowCutFrequencyTable, value); updateHighPass(); break;
    case kLf: mLowSwitch = roundedSwitch(value); updateLowBand(); break;
    case kLfFreq: mLowFrequency = kLowShelfFrequencyTable[steppedIndex(value, 4)]; updateLowBand(); break;
    case kLfHiQ: mLowHiQ = roundedSwitch(value); updateLowBand(); break;
    case kLfGain: mLowGain = quantisedGainDecibels(value); updateLowBand(); break;
    case kMf: mMidSwitch = roundedSwitch(value); updateMidBand(); break;
    case kMfFreq: mMidFrequency = interpolateTable(kMidFrequencyTable, value); updateMidBand(); break;
    case kMfTimes10: mMidTimes10 = roundedSwitch(value); updateMidBand(); break;
    case kMfQ: mMidQ = kMidQTable[steppedIndex(value, 5)]; updateMidBand(); break;
    case kMfAutoQ: mMidAutoQ = roundedSwitch(value); updateMidBand(); break;
    case kMfGain: mMidGain = quantisedGainDecibels(value); updateMidBand(); break;
    case kHf: mHighSwitch = roundedSwitch(value); updateHighBand(); break;
    case kHfFreq: mHighFrequency = kHighShelfFrequencyTable[steppedIndex(value, 4)]; updateHighBand(); break;
    case kHfHiQ: mHighHiQ = roundedSwitch(value); updateHighBand(); break;
    case kHfGain: mHighGain = quantisedGainDecibels(value); updateHighBand(); break;
    default: break;  // spare ids carry no sound
    }
}

// ---- Band updates: settings to section designs -----------------------------------------------

void ZYQLumentaEffect::prepareStage(Stage stage) {
    for (ZYQFilterSection& section : mSections[stage]) {
        if (section.sampleRate() != mProcessingRate) {
            section.setSampleRate(mProcessingRate);
        }
    }
}

void ZYQLumentaEffect::updateHighPass() {
    prepareStage(kLowCutStage);
    for (ZYQFilterSection& section : mSections[kLowCutStage]) {
        section.setQ(kLowCutQ);
        section.setFrequency(mLowCutFrequency * 0.6 * 1.8);
        section.setEnabled(mEqAll * mLowCutSwitch);
    }
}

void ZYQLumentaEffect::updateLowBand() {
    prepareStage(kLowShelfStage);
    prepareStage(kLowHiQStage);
    prepareStage(kLowSubStage);
    const double g = mLowGain;
    const bool topRow = mLowFrequency >= 150.0;
    const LowBandRow* row = &kLowBand110;
    if (mLowFrequency < 40.0) {
        row = &kLowBand35;
    } else if (mLowFrequency < 80.0) {
        row = &kLowBand60;
    }
    for (int32_t channel = 0; channel < 2; ++channel) {
        ZYQFilterSection& shelf = mSections[kLowShelfStage][channel];
        ZYQFilterSection& hiQ = mSections[kLowHiQStage][channel];
        ZYQFilterSection& sub = mSections[kLowSubStage][channel];
        shelf.setType(kFilterPeak);
        hiQ.setType(kFilterPeak);
        sub.setType(kFilterPeak);
        if (topRow) {
            shelf.setType(kFilterLowShelf);
            shelf.setFrequency(mLowHiQ != 0 ? 454.0 : 544.8);
            shelf.setQ(mLowHiQ != 0 ? 0.57 : 0.42);
            shelf.setGain(g);
            sub.setType(kFilterHighPass);
            sub.setFrequency(2.3);
            sub.setQ(0.45);
        } else {
            const PeakSetting* settings[3] = {&row->shelf, &row->hiQ, &row->sub};
            ZYQFilterSection* sections[3] = {&shelf, &hiQ, &sub};
            for (int32_t i = 0; i < 3; ++i) {
                sections[i]->setFrequency(settings[i]->frequency);
                sections[i]->setQ(settings[i]->q);
                sections[i]->setGain(settings[i]->gainShare * g);
            }
        }
        shelf.setEnabled(mLowSwitch);
        sub.setEnabled(mLowSwitch);
        hiQ.setEnabled(mLowHiQ != 0 && !topRow ? mLowSwitch : 0);
    }
}

void ZYQLumentaEffect::updateMidBand() {
    prepareStage(kMidStage);
    const double g = mMidGain;
    const double q = mMidAutoQ != 0 ? mMidQ * gainQFactor(g) / kMidAutoQDivisor : 0.5 * mMidQ;
    for (ZYQFilterSection& section : mSections[kMidStage]) {
        section.setFrequency(std::pow(10.0, mMidTimes10) * mMidFrequency);
        section.setQ(q);
        section.setGain(g);
        section.setEnabled(mMidSwitch);
    }
}

void ZYQLumentaEffect::updateHighBand() {
    prepareStage(kHighShelfStage);
    prepareStage(kHighHiQStage);
    int32_t rowIndex = 3;
    if (mHighFrequency > 13000.0) {
        rowIndex = 0;
    } else if (mHighFrequency > 9500.0) {
        rowIndex = 1;
    } else if (mHighFrequency > 6500.0) {
        rowIndex = 2;
    }
    const HighBandRow& row = kHighBandRows[rowIndex];
    const double g = mHighGain;
    const double h = mHighSwitch;
    const double hiQGain = -signOf(g) * 2.18 * row.hiQShare * std::pow(std::fabs(g), 0.7) * h;
    for (int32_t channel = 0; channel < 2; ++channel) {
        ZYQFilterSection& shelf = mSections[kHighShelfStage][channel];
        ZYQFilterSection& hiQ = mSections[kHighHiQStage][channel];
        shelf.setType(kFilterPeak);
        hiQ.setType(kFilterPeak);
        shelf.setFrequency(row.shelfFrequency);
        shelf.setQ(row.shelfQ * gainQFactor(g) / kHighShelfQDivisor);
        shelf.setGain(h * g);
        hiQ.setFrequency(row.hiQFrequency);
        hiQ.setQ(row.hiQQ);
        hiQ.setGain(hiQGain);
        shelf.setEnabled(1);
        hiQ.setEnabled(1);
    }
}

// ---- Rates, reset and reports --------------------------------------------------------------

bool ZYQLumentaEffect::setSampleRate(double hertz) {
    const bool valid = hertz >= kMinSampleRate && hertz <= kMaxSampleRate;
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
    mLatency = mLookAhead.delay() + ZYQUpsampler::kDelay;
    return mLatency;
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
    case kOutputLatencyId: *value = mLatency * 1e-6; return true;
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

template <typename Sample>
void ZYQLumentaEffect::readChunk(Sample* left, Sample* right, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        mInput[i] = stereo(static_cast<double>(left[i]), static_cast<double>(right[i]));
    }
}

// The second channel is written first, so that with one output the first channel stays.
template <typename Sample>
void ZYQLumentaEffect::writeChunk(Sample* left, Sample* right, int32_t count) {
    if (right != left) {
        for (int32_t i = 0; i < count; ++i) {
            right[i] = static_cast<Sample>(rightOf(mOutput[i]));
        }
    }
    for (int32_t i = 0; i < count; ++i) {
        left[i] = static_cast<Sample>(leftOf(mOutput[i]));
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
        processChunk(n, mono);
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
        mUpsampler.delay(mInput, mUpsampled, n);
        mLookAhead.delay(mUpsampled, mOutput, n);
        writeChunk(out[0] + start, outRight + start, n);
    }
}

// Up to kPiecesPerChunk pieces from mInput to mOutput, following the audio. Each stage runs
// over the whole chunk; only the output level depends on the piece (its last dither value).
void ZYQLumentaEffect::processChunk(int32_t count, bool mono) {
    addDither(count);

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

    finishChunk(count, mono);
}

void ZYQLumentaEffect::addDither(int32_t count) {
    for (int32_t start = 0, piece = 0; start < count; start += kPieceSize, ++piece) {
        const int32_t end = count - start < kPieceSize ? count : start + kPieceSize;
        double d = 0.0;
        for (int32_t i = start; i < end; ++i) {
            d = mDither.next();
            mInput[i] = mInput[i] + stereo(d);
        }
        mLastDither[piece] = d;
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
void ZYQLumentaEffect::finishChunk(int32_t count, bool mono) {
    const int32_t rate = mOversampling != 0 ? 2 : 1;
    const int32_t kept = rate - 1;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = rate * i + kept;
        mLevelled[i] = mUpsampled[j] * stereo(mGains[j]);
    }
    if (mSat != 0) {
        mLookAhead.saturate(mLevelled, mOutput, count);
        mMeter.run(mOutput, count, mono, mMeterFall);
    } else {
        mLookAhead.delay(mLevelled, mOutput, count);
        mMeter.run(mLevelled, count, mono, mMeterFall);
    }
}
