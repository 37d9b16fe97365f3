// Effect DSP: the product's equaliser: bands, output level, 2x oversampling below 64 kHz, the
// look-ahead saturator/limiter and the output meter, with the same latency in every mode.
#pragma once

#include "effect/tables/BaseAudioProcessor.h"
#include "effect/dsp/ChannelCopy.h"
#include "effect/dsp/Dither.h"
#include "effect/dsp/FilterSection.h"
#include "effect/dsp/LevelRamp.h"
#include "effect/dsp/LookAhead.h"
#include "effect/dsp/OutputLevel.h"
#include "effect/dsp/PeakMeter.h"
#include "effect/dsp/SampleRange.h"
#include "effect/dsp/Stereo.h"
#include "effect/dsp/Upsampler.h"

#include <atomic>
#include <cstdint>

class ZYQLumentaEffect : public ZYQBaseAudioProcessor {
public:
    // Filter stages in the order of the signal path.
    enum Stage : int32_t {
        kLowShelfStage,
        kLowHiQStage,
        kLowSubStage,
        kMidStage,
        kHighShelfStage,
        kHighHiQStage,
        kLowCutStage,
        kStageCount,
    };
    static constexpr int32_t kPieceSize = 16;
    // Pieces are handled a chunk at a time, so that each stage runs over many samples at once.
    static constexpr int32_t kPiecesPerChunk = 8;
    static constexpr int32_t kChunkSize = kPieceSize * kPiecesPerChunk;
    static constexpr int32_t kTailSamples = 1024;

    ZYQLumentaEffect();

    void process32(float** in, float** out, int32_t numSamples) override;
    void process64(double** in, double** out, int32_t numSamples) override;
    void bypass32(float** in, float** out, int32_t numSamples) override;
    void bypass64(double** in, double** out, int32_t numSamples) override;

    int32_t getLatencySamples() override;
    int32_t getTailSamples() override;
    bool setSampleRate(double hertz) override;
    void reset() override;
    bool canProcess32() override;
    bool canProcess64() override;

    void setParameter(int32_t id, double value) override;
    bool getOutputParameter(int32_t id, double* value) override;
    bool receiveControllerData(const void* data, int32_t size) override;

    // Read access for tests and diagnostics.
    const ZYQFilterSection& section(Stage stage, int32_t channel) const { return mSections[stage][channel]; }
    double processingRate() const { return mProcessingRate; }
    bool oversampling() const { return mOversampling != 0; }
    double outputGain() const { return mOutputGain; }
    double outputGainTarget() const { return mOutputGainTarget; }
    const ZYQUpsampler& upsampler() const { return mUpsampler; }
    const ZYQLookAhead& lookAhead() const { return mLookAhead; }

private:
    template <typename Sample>
    void processBlock(Sample** in, Sample** out, int32_t count);
    template <typename Sample>
    void bypassBlock(Sample** in, Sample** out, int32_t count);
    template <typename Sample>
    void readChunk(Sample* left, Sample* right, int32_t count);
    template <typename Sample>
    void writeChunk(Sample* left, Sample* right, int32_t count);

    void processChunk(int32_t count, bool mono, const ZYQSampleRange& range);
    void addDither(int32_t count, double largest);
    void runFilters(ZYQStereo* samples, int32_t count, ZYQLevelRamp* level);
    void finishChunk(int32_t count, bool mono, double largest);
    void recoverFromOverflow(int32_t count, double largest);

    void prepareStage(Stage stage);
    void updateHighPass();
    void updateLowBand();
    void updateMidBand();
    void updateHighBand();

    double mSampleRate = 44100.0;
    // Written by the main thread when the host asks for the latency, read by the audio thread.
    std::atomic<int32_t> mLatency{0};
    double mProcessingRate = 88200.0;
    int32_t mOversampling = 1;

    int32_t mEqAll = 1;
    double mOutputGainTarget = 1.0;
    double mOutputGain = 1.0;
    int32_t mSat = 0;
    int32_t mLowCutSwitch = 0;
    double mLowCutFrequency = 20.0;
    int32_t mLowSwitch = 1;
    double mLowFrequency = 60.0;
    int32_t mLowHiQ = 1;
    double mLowGain = 0.0;
    int32_t mMidSwitch = 1;
    double mMidFrequency = 260.0;
    int32_t mMidTimes10 = 1;
    double mMidQ = 1.4;
    int32_t mMidAutoQ = 1;
    double mMidGain = 0.0;
    int32_t mHighSwitch = 1;
    double mHighFrequency = 11200.0;
    int32_t mHighHiQ = 1;
    double mHighGain = 0.0;

    ZYQApplyLevelFunction mApplyLevel = selectApplyLevel();
    ZYQChannelCopy<float> mCopy32 = selectChannelCopy32();
    ZYQChannelCopy<double> mCopy64 = selectChannelCopy64();
    ZYQAddDitherFunction mAddDither = selectAddDither();
    ZYQFilterSection mSections[kStageCount][2];
    ZYQUpsampler mUpsampler;
    ZYQLookAhead mLookAhead;
    ZYQDither mDither;
    ZYQPeakMeter mMeter;
    float mMeterFall = 1.0f;

    ZYQStereo mInput[kChunkSize];
    ZYQStereo mUpsampled[2 * kChunkSize];
    ZYQStereo mLevelled[kChunkSize];
    ZYQStereo mOutput[kChunkSize];
    double mGains[2 * kChunkSize] = {};
    // Dither value of the last sample of each piece of the chunk (and one spare).
    double mLastDither[kPiecesPerChunk + 1] = {};
    ZYQFilterSection* mStageOrder[kStageCount][2];

    float mSilence[kChunkSize] = {};
    float mDiscard[2][kChunkSize] = {};
};
