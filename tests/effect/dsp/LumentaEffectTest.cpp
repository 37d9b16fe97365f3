/*
 * Tests the Lumenta effect from the outside through the shared harness: `makeEffect` builds an
 * effect at a sample rate with a parameter list, `run64` feeds a signal through it in blocks on
 * the process or bypass path, and the results are checked against exact expected numbers. The
 * groups cover latency and sample-rate handling, the saturator curve, the level meter's hold and
 * fall, the mapping from parameter values to filter-stage settings, parameter glides, and block
 * handling. Each test builds fresh effects, so no state is shared between them.
 */
#include "effect/dsp/LumentaEffect.h"

#include "tests/support/CountingAllocator.h"
#include "tests/effect/dsp/EffectHarness.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

constexpr double kPi = 3.141592653589793;

// Reads one output parameter and records a test failure if the effect refuses the id; in that case
// the -1.0 start value comes back.
double output(ZYQLumentaEffect& effect, int32_t id) {
    double value = -1.0;
    EXPECT_TRUE(effect.getOutputParameter(id, &value)) << "output " << id;
    return value;
}

// ---- Latency -------------------------------------------------------------------------------

struct LatencyCase {
    double fs;
    int32_t latency;
};

// Each expected latency equals (lookahead length - 1) / 2 + 32, where the length is fs / 1500
// rounded down with its lowest bit set. For example, 96000 gives 64 | 1 = 65, so 32 + 32 = 64, and
// 64000 gives 42 | 1 = 43, so 21 + 32 = 53.
const LatencyCase kLatencies[] = {
    {44100, 46}, {48000, 48}, {64000, 53}, {88200, 61}, {96000, 64}, {176400, 90}, {192000, 96},
};

// The latency must not depend on the settings or the path, so a given rate always moves the
// impulse by the same amount.
TEST(LumentaLatencyTest, ImpulseArrivesAfterTheLatencyInEveryMode) {
    struct Mode {
        const char* name;
        ParameterList parameters;
        Path path;
    };
    ParameterList satOn = bandsOff();
    satOn.push_back({kSat, 1.0});
    ParameterList eqOff = bandsOff();
    eqOff.push_back({kEqAll, 0.0});
    const Mode modes[] = {
        {"bands off", bandsOff(), Path::Process},
        {"default settings", {}, Path::Process},
        {"SAT on", satOn, Path::Process},
        {"EQ all off", eqOff, Path::Process},
        {"bypass", {}, Path::Bypass},
    };
    for (const LatencyCase& c : kLatencies) {
        for (const Mode& mode : modes) {
            auto effect = makeEffect(c.fs, mode.parameters);
            EXPECT_EQ(effect->getLatencySamples(), c.latency) << c.fs;
            // The impulse sits at sample 100, so at 44100 its peak must land at 100 + 46 = 146 on
            // both channels.
            const StereoSignal out = run64(*effect, impulse(600, 100, 0.5), 64, mode.path);
            EXPECT_EQ(loudestSample(out.left), 100u + c.latency) << mode.name << " at " << c.fs;
            EXPECT_EQ(loudestSample(out.right), 100u + c.latency) << mode.name << " at " << c.fs;
        }
    }
}

// While oversampling, the processed peak at 10 + 46 = 56 is 0.5 times the largest double below 1.
// The bypass path carries the value through exactly.
TEST(LumentaLatencyTest, ImpulseIsScaledByTheCentreTapWhileOversampling) {
    auto effect = makeEffect(44100, bandsOff());
    const StereoSignal processed = run64(*effect, impulse(300, 10, 0.5));
    EXPECT_NEAR(processed.left[56], 0.5 * std::nextafter(1.0, 0.0), 1e-12);

    auto bypassed = makeEffect(44100);
    const StereoSignal passed = run64(*bypassed, impulse(300, 10, 0.5), 256, Path::Bypass);
    EXPECT_EQ(passed.left[56], 0.5);
    EXPECT_EQ(passed.right[56], 0.5);
}

TEST(LumentaLatencyTest, SwitchingToBypassKeepsTheDelayLineContinuous) {
    auto effect = makeEffect(96000, bandsOff());
    const StereoSignal in = impulse(256, 30, 0.5);
    StereoSignal first(128);
    // These pointers are not const only because the process calls take non-const channel arrays.
    double* inPointers[kMaxChannels] = {const_cast<double*>(in.left.data()), const_cast<double*>(in.right.data())};
    double* outPointers[kMaxChannels] = {first.left.data(), first.right.data()};
    effect->process64(inPointers, outPointers, 64);
    double* inRest[kMaxChannels] = {const_cast<double*>(in.left.data()) + 64, const_cast<double*>(in.right.data()) + 64};
    double* outRest[kMaxChannels] = {first.left.data() + 64, first.right.data() + 64};
    // The impulse at 30 is still in the delay line when the second half is bypassed, so it must
    // come out at 30 + 64 = 94, which is in that half.
    effect->bypass64(inRest, outRest, 64);
    EXPECT_NEAR(first.left[30 + 64], 0.5, 1e-12);  // entered while processing, left while bypassed
}

TEST(LumentaLatencyTest, OutputValuesReportLatencyAndRate) {
    auto effect = makeEffect(48000);
    // The latency output only takes a value once getLatencySamples has been called.
    EXPECT_EQ(output(*effect, kOutputLatencyId), 0.0);  // nothing asked yet
    effect->getLatencySamples();
    // Both outputs are the plain value times 1e-6: 48 samples reads as 48e-6, and 48000 Hz reads
    // as 0.048.
    EXPECT_DOUBLE_EQ(output(*effect, kOutputLatencyId), 48e-6);
    EXPECT_DOUBLE_EQ(output(*effect, kOutputSampleRateId), 0.048);
    double untouched = 7.0;
    // An unknown id is refused, and the value passed in is left as it was.
    EXPECT_FALSE(effect->getOutputParameter(40, &untouched));
    EXPECT_EQ(untouched, 7.0);
    EXPECT_EQ(effect->getTailSamples(), 1024);
}

TEST(LumentaSampleRateTest, RatesOutsideTheRangeFallBackTo44100) {
    auto effect = makeEffect(96000);
    // A rate that is refused still changes the effect: it falls back to 44100, which is why the
    // latency becomes 46 and oversampling turns on.
    EXPECT_FALSE(effect->setSampleRate(500000));
    EXPECT_EQ(effect->getLatencySamples(), 46);
    EXPECT_TRUE(effect->oversampling());
    EXPECT_FALSE(effect->setSampleRate(19999));
    // 400000 is accepted, and its lookahead is 266 | 1 = 267. This shows the upper bound sits
    // between 400000 and 500000, and the lower bound is above 19999.
    EXPECT_TRUE(effect->setSampleRate(400000));
    EXPECT_EQ(effect->lookAhead().length(), 267);

    // From 64000 up the effect runs at the input rate: the lookahead is 42 | 1 = 43, with no
    // doubling.
    EXPECT_TRUE(effect->setSampleRate(64000));
    EXPECT_FALSE(effect->oversampling());
    EXPECT_EQ(effect->processingRate(), 64000.0);
    EXPECT_EQ(effect->lookAhead().length(), 43);
}

// ---- Saturator -----------------------------------------------------------------------------

TEST(LumentaSaturatorTest, SinePeaksFollowTheStaticCurveAndCeiling) {
    // Pairs of input sine peak and expected output peak: 0.5 gives 0.48125, 1.0 gives 0.85, and
    // 3.0 gives 0.993807, which stays below the ceiling.
    const struct {
        double peak;
        double expected;
    } cases[] = {{0.5, 0.48125}, {1.0, 0.85}, {3.0, 0.993807}};
    for (const auto& c : cases) {
        // EQ is off so that only the saturator shapes the signal.
        auto effect = makeEffect(96000, {{kEqAll, 0.0}, {kSat, 1.0}});
        StereoSignal in(9600);
        for (size_t i = 0; i < in.size(); ++i) {
            // A period of 48 samples at 96000 makes a 2 kHz cosine.
            in.left[i] = in.right[i] = c.peak * std::cos(2 * kPi * static_cast<double>(i) / 48.0);
        }
        const StereoSignal out = run64(*effect, in);
        double largest = 0.0;
        // The first 4800 samples (50 ms) are skipped, so the latency and settling do not count.
        for (size_t i = 4800; i < out.size(); ++i) {
            largest = std::max(largest, std::abs(out.left[i]));
        }
        EXPECT_NEAR(largest, c.expected, 1e-9) << "peak " << c.peak;
    }
}

TEST(LumentaSaturatorTest, ChannelsHaveTheirOwnGain) {
    auto effect = makeEffect(96000, {{kEqAll, 0.0}, {kSat, 1.0}});
    StereoSignal in(2000);
    in.left[500] = 3.0;
    in.right[500] = 0.5;
    const StereoSignal out = run64(*effect, in);
    // At 96000 the latency is 64, so the input at 500 comes out at 564. Each channel's result
    // matches its own input on the static curve.
    EXPECT_NEAR(out.left[564], 0.993807, 1e-9);
    EXPECT_NEAR(out.right[564], 0.48125, 1e-9);
}

// ---- Meter ---------------------------------------------------------------------------------

TEST(LumentaMeterTest, HoldIsReadAsHalfTheLevelAndStartsAgain) {
    const struct {
        double level;
        double reading;
    } cases[] = {{1.0, 0.5}, {2.0, 1.0}, {5.0, 1.0}, {0.25, 0.125}};
    for (const auto& c : cases) {
        auto effect = makeEffect(96000, bandsOff());
        // The first read clears any hold left from construction.
        output(*effect, kOutputMeterId);
        run64(*effect, impulse(64, 3, c.level));
        EXPECT_NEAR(output(*effect, kOutputMeterId), c.reading, 1e-6) << c.level;
        // A read restarts the hold, so a second read straight away gives the 0.5e-5 floor.
        EXPECT_NEAR(output(*effect, kOutputMeterId), 0.5e-5, 1e-12) << c.level;
    }
}

TEST(LumentaMeterTest, PeakFallsAt26Point8DecibelsPerSecond) {
    for (double fs : {44100.0, 96000.0, 192000.0}) {
        auto effect = makeEffect(fs, bandsOff());
        // Half a second of samples with the peak at sample 0, so the decay at 26.8 dB/s should
        // reach -13.4 dB.
        const size_t half = static_cast<size_t>(fs / 2);
        run64(*effect, impulse(half, 0, 1.0));
        output(*effect, kOutputMeterId);
        // One more sample after the read makes the meter hold again, from the decayed peak.
        run64(*effect, StereoSignal(1));
        // Divides by 0.5 because the reading is half the level.
        const double decibels = 20 * std::log10(output(*effect, kOutputMeterId) / 0.5);
        EXPECT_NEAR(decibels, -26.8 * 0.5, 0.05) << fs;

        // Below 0.01 (-40 dB) the peak drops to nothing.
        run64(*effect, StereoSignal(static_cast<size_t>(fs)));
        // This read clears the hold, and the next single sample shows that the decayed peak has
        // reached the floor.
        output(*effect, kOutputMeterId);
        run64(*effect, StereoSignal(1));
        EXPECT_NEAR(output(*effect, kOutputMeterId), 0.5e-5, 1e-12) << fs;
    }
}

TEST(LumentaMeterTest, SaturatorFeedsTheMeterItsOutput) {
    auto effect = makeEffect(96000, {{kEqAll, 0.0}, {kSat, 1.0}});
    output(*effect, kOutputMeterId);
    run64(*effect, impulse(256, 3, 3.0));
    // The meter sees the saturated value: a 3.0 impulse reads as 0.993807 / 2.
    EXPECT_NEAR(output(*effect, kOutputMeterId), 0.993807 / 2, 1e-6);
}

TEST(LumentaMeterTest, MonoMetersTheFirstChannelOnly) {
    std::vector<double> left(64, 0.0), right(64, 0.0), outLeft(64);
    left[3] = 0.5;
    right[3] = 1.5;
    auto stereoEffect = makeEffect(96000, bandsOff());
    output(*stereoEffect, kOutputMeterId);
    double* in[kMaxChannels] = {left.data(), right.data()};
    // Both outputs point at one buffer; only the meter reading is checked here.
    double* out[kMaxChannels] = {outLeft.data(), outLeft.data()};
    stereoEffect->process64(in, out, 64);  // two inputs: stereo, both metered
    // With stereo input the larger channel is metered: 1.5 / 2 = 0.75.
    EXPECT_NEAR(output(*stereoEffect, kOutputMeterId), 0.75, 1e-6);

    auto monoEffect = makeEffect(96000, bandsOff());
    output(*monoEffect, kOutputMeterId);
    double* monoIn[kMaxChannels] = {left.data(), nullptr};
    double* monoOut[kMaxChannels] = {outLeft.data(), nullptr};
    monoEffect->process64(monoIn, monoOut, 64);
    // With one input only the first channel counts: 0.5 / 2 = 0.25.
    EXPECT_NEAR(output(*monoEffect, kOutputMeterId), 0.25, 1e-6);
}

// ---- Parameters ----------------------------------------------------------------------------

TEST(LumentaParameterTest, OutputLevelFollowsTwoToTheDecibelsOverSix) {
    const struct {
        double value;
        double gain;
    } cases[] = {{0.5, 1.0}, {1.0, 10.079368399158986}, {0.0, 0.09921256574801247}, {0.75, std::pow(2.0, 10.0 / 6)}};
    for (const auto& c : cases) {
        auto effect = makeEffect(48000, {{kOutput, c.value}});
        EXPECT_NEAR(effect->outputGainTarget(), c.gain, 1e-12) << c.value;
        // After construction the current gain already equals the target; there is no glide from an
        // earlier value.
        EXPECT_NEAR(effect->outputGain(), effect->outputGainTarget(), 1e-12) << "reset applies the level at once";
    }
}

TEST(LumentaParameterTest, ValuesMapToStageSettings) {
    using Stage = ZYQLumentaEffect::Stage;
    const struct {
        const char* name;
        ParameterList parameters;
        Stage stage;
        double frequency, q, gain;
        int32_t type, enabled;
    } cases[] = {
        {"LF gain 0.503 is 0 dB", {{kLfGain, 0.503}}, Stage::kLowShelfStage, 54, 0.26, 0.0, 4, 1},
        {"LF gain 0.51 is +0.5 dB", {{kLfGain, 0.51}}, Stage::kLowShelfStage, 54, 0.26, 0.5, 4, 1},
        {"LF 35 Hz Hi-Q", {{kLfFreq, 0.0}, {kLfGain, 1.0}}, Stage::kLowHiQStage, 234, 0.4, -0.1689 * 20, 4, 1},
        {"LF 35 Hz sub", {{kLfFreq, 0.0}, {kLfGain, 1.0}}, Stage::kLowSubStage, 4, 0.38, 0.45 * 20, 4, 1},
        {"LF 220 Hz shelf", {{kLfFreq, 1.0}}, Stage::kLowShelfStage, 454, 0.57, 0.0, 3, 1},
        {"LF 220 Hz no Hi-Q", {{kLfFreq, 1.0}, {kLfHiQ, 0.0}}, Stage::kLowShelfStage, 544.8, 0.42, 0.0, 3, 1},
        {"LF 220 Hz sub", {{kLfFreq, 1.0}}, Stage::kLowSubStage, 2.3, 0.45, 0.0, 1, 1},
        {"LF 220 Hz Hi-Q off", {{kLfFreq, 1.0}}, Stage::kLowHiQStage, 363, 0.4, 0.0, 4, 0},
        {"LF off", {{kLf, 0.0}}, Stage::kLowSubStage, 5.5, 0.38, 0.0, 4, 0},
        {"MFQ 0.6 auto Q 0 dB", {{kMfQ, 0.6}}, Stage::kMidStage, 2600, 1.4 / 4.489848193237492, 0.0, 4, 1},
        {"MF +20 dB auto Q", {{kMfQ, 0.6}, {kMfGain, 1.0}}, Stage::kMidStage, 2600, 1.4 * std::pow(10.0, 0.35) / 4.489848193237492, 20.0, 4, 1},
        {"MF plain Q", {{kMfAutoQ, 0.0}, {kMfTimes10, 0.0}}, Stage::kMidStage, 260, 0.7, 0.0, 4, 1},
        {"HF 0.1 selects 5 kHz", {{kHfFreq, 0.1}}, Stage::kHighShelfStage, 14800, 0.1926 / 2.244924096618746, 0.0, 4, 1},
        {"HF 0.2 selects 8 kHz", {{kHfFreq, 0.2}}, Stage::kHighShelfStage, 20400, 0.2376 / 2.244924096618746, 0.0, 4, 1},
        {"HF 0.5 selects 11.2 kHz", {{kHfFreq, 0.5}}, Stage::kHighHiQStage, 1928, 0.65, 0.0, 4, 1},
        {"HF off keeps running at 0 dB", {{kHf, 0.0}, {kHfGain, 1.0}}, Stage::kHighShelfStage, 20500,
         0.33 * std::pow(10.0, 0.35) / 2.244924096618746, 0.0, 4, 1},
        {"HF cut boosts Hi-Q", {{kHfGain, 0.0}}, Stage::kHighHiQStage, 1928, 0.65,
         2.18 * 0.31 * std::pow(20.0, 0.7), 4, 1},
        {"low cut", {{kHpf, 1.0}, {kHpfFreq, 1.0}}, Stage::kLowCutStage, 400 * 0.6 * 1.8, 0.728313, 0.0, 1, 1},
        {"low cut follows EQ all", {{kHpf, 1.0}, {kEqAll, 0.0}}, Stage::kLowCutStage, 20 * 0.6 * 1.8, 0.728313, 0.0, 1, 0},
    };
    // A 48000 input is processed at 96000, so every section must report that rate on both
    // channels.
    for (const auto& c : cases) {
        auto effect = makeEffect(48000, c.parameters);
        for (int32_t channel = 0; channel < 2; ++channel) {
            const ZYQFilterSection& section = effect->section(c.stage, channel);
            EXPECT_NEAR(section.frequency(), c.frequency, 1e-9) << c.name;
            EXPECT_NEAR(section.q(), c.q, 1e-5) << c.name;
            EXPECT_NEAR(section.gain(), c.gain, 1e-9) << c.name;
            EXPECT_EQ(section.type(), c.type) << c.name;
            EXPECT_EQ(section.enabled(), c.enabled) << c.name;
            EXPECT_EQ(section.sampleRate(), 96000.0) << c.name;
        }
    }
}

TEST(LumentaParameterTest, IgnoredIdsAndValuesChangeNothing) {
    auto reference = makeEffect(48000);
    auto effect = makeEffect(48000);
    // These ids must be ignored, and so must the NaN and infinite values below: the output has to
    // match an untouched effect sample for sample.
    for (int32_t id : {-1, 1, 5, 10, 19, 22, 28, 39, 40, 41, 50, 91, 92, 200}) {
        effect->setParameter(id, 0.9);
    }
    effect->setParameter(kOutput, std::nan(""));
    effect->setParameter(kLfFreq, INFINITY);
    const StereoSignal in = noise(2000, 0.3, 4);
    EXPECT_EQ(run64(*effect, in).left, run64(*reference, in).left);
    EXPECT_TRUE(effect->receiveControllerData("x", 1));
    EXPECT_TRUE(effect->canProcess32());
    EXPECT_TRUE(effect->canProcess64());
}

// ---- Glides --------------------------------------------------------------------------------

TEST(LumentaGlideTest, ChangesGlideForFiftyMillisecondsAtTheProcessingRate) {
    // The glide length is the processing rate times 0.05. For example, 48000 is oversampled to
    // 96000, which gives 4800 steps.
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        auto effect = makeEffect(fs);
        effect->setParameter(kMfGain, 0.8);
        const ZYQFilterSection& mid = effect->section(ZYQLumentaEffect::kMidStage, 0);
        const uint64_t length = static_cast<uint64_t>(effect->processingRate() * 0.05);
        ASSERT_EQ(mid.glideRemaining(), length) << fs;
        // While oversampling, each input sample advances the glide by two steps.
        const uint64_t perSample = effect->oversampling() ? 2 : 1;
        // Running length / perSample - 1 input samples leaves exactly one input sample's worth of
        // steps: at 48000 that is 2399 samples, leaving 2.
        run64(*effect, StereoSignal(length / perSample - 1));
        EXPECT_EQ(mid.glideRemaining(), perSample) << fs;
        run64(*effect, StereoSignal(1));
        EXPECT_EQ(mid.glideRemaining(), 0u) << fs;
    }
}

TEST(LumentaGlideTest, ResetAppliesSettingsAtOnce) {
    auto effect = makeEffect(48000);
    effect->setParameter(kLfGain, 0.9);
    EXPECT_GT(effect->section(ZYQLumentaEffect::kLowShelfStage, 0).glideRemaining(), 0u);
    // reset ends the glide at once, and the section is still not left in immediate mode.
    effect->reset();
    EXPECT_EQ(effect->section(ZYQLumentaEffect::kLowShelfStage, 0).glideRemaining(), 0u);
    EXPECT_FALSE(effect->section(ZYQLumentaEffect::kLowShelfStage, 0).immediate());
}

// ---- Blocks --------------------------------------------------------------------------------

TEST(LumentaBlockTest, EqAllOffPassesTheInputDelayedAndScaled) {
    auto effect = makeEffect(96000, {{kEqAll, 0.0}, {kOutput, 1.0}});
    const StereoSignal out = run64(*effect, impulse(300, 10, 0.05));
    // With EQ off the impulse only meets the latency (64 at 96000) and the +20 dB output gain, so
    // 0.05 comes out at 74 as 0.05 × 10.0794.
    EXPECT_NEAR(out.left[10 + 64], 0.05 * 10.079368399158986, 1e-12);
}

TEST(LumentaBlockTest, BlockOf37IsPiecesOf16And16And5) {
    const StereoSignal in = noise(37, 0.5, 8);
    auto whole = makeEffect(44100, {{kOutput, 0.8}});
    auto split = makeEffect(44100, {{kOutput, 0.8}});
    whole->setParameter(kOutput, 0.2);  // the level glides, so the pieces' dither values show
    split->setParameter(kOutput, 0.2);
    const StereoSignal a = run64(*whole, in, 37);
    // Feeding in blocks of 16 must match one block of 37 exactly, which holds only if 37 is
    // processed internally as 16, 16 and 5.
    const StereoSignal b = run64(*split, in, 16);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
}

TEST(LumentaBlockTest, FloatAndDoubleBlocksGiveTheSameNumbers) {
    const StereoSignal in = noise(1000, 0.5, 9);
    // The input is first rounded to float and widened again, so that both effects start from
    // identical values.
    std::vector<float> left(in.left.begin(), in.left.end()), right(in.right.begin(), in.right.end());
    StereoSignal exact(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        exact.left[i] = left[i];
        exact.right[i] = right[i];
    }
    auto doubles = makeEffect(44100, {{kSat, 1.0}});
    auto floats = makeEffect(44100, {{kSat, 1.0}});
    const StereoSignal expected = run64(*doubles, exact);
    std::vector<float> outLeft(in.size()), outRight(in.size());
    float* inPointers[kMaxChannels] = {left.data(), right.data()};
    float* outPointers[kMaxChannels] = {outLeft.data(), outRight.data()};
    floats->process32(inPointers, outPointers, static_cast<int32_t>(in.size()));
    for (size_t i = 0; i < in.size(); ++i) {
        // The float path must equal the double path with its result rounded to float, on every
        // sample.
        ASSERT_EQ(outLeft[i], static_cast<float>(expected.left[i])) << i;
        ASSERT_EQ(outRight[i], static_cast<float>(expected.right[i])) << i;
    }
}

TEST(LumentaBlockTest, MonoWritesTheFirstOutputOnly) {
    const StereoSignal in = noise(500, 0.5, 10);
    StereoSignal same(in.size());
    same.left = in.left;
    same.right = in.left;
    auto stereoEffect = makeEffect(48000, {{kLfGain, 0.8}});
    // Mono output must equal the left channel of a stereo run whose two channels are identical.
    const StereoSignal expected = run64(*stereoEffect, same);

    auto monoEffect = makeEffect(48000, {{kLfGain, 0.8}});
    std::vector<double> input = in.left, out(in.size(), 0.0), untouched(in.size(), 9.0);
    double* inPointers[kMaxChannels] = {input.data(), nullptr};
    double* outPointers[kMaxChannels] = {out.data(), nullptr};
    monoEffect->process64(inPointers, outPointers, static_cast<int32_t>(in.size()));
    EXPECT_EQ(out, expected.left);

    double* monoToStereo[kMaxChannels] = {out.data(), untouched.data()};
    // A zero-length block writes nothing, not even to a second output that has been supplied.
    monoEffect->process64(inPointers, monoToStereo, 0);  // nothing for an empty block
    EXPECT_EQ(untouched[0], 9.0);
}

// A block without its first input or output is skipped: nothing is written and the effect
// carries on as if the block had never come.
TEST(LumentaBlockTest, MissingChannelPointersAreIgnored) {
    const StereoSignal in = noise(512, 0.5, 11);
    auto reference = makeEffect(48000);
    const StereoSignal expected = run64(*reference, in);

    auto effect = makeEffect(48000);
    std::vector<double> left(in.left), right(in.right), outLeft(64, 7.0), outRight(64, 7.0);
    double* none[kMaxChannels] = {};
    double* noFirstInput[kMaxChannels] = {nullptr, right.data()};
    double* outputs[kMaxChannels] = {outLeft.data(), outRight.data()};
    double* inputs[kMaxChannels] = {left.data(), right.data()};
    double* noFirstOutput[kMaxChannels] = {nullptr, outRight.data()};
    // Each call below has no first input, no first output, or a null array. None of them may write
    // or advance the state, so the later run still matches the reference.
    effect->process64(none, outputs, 64);
    effect->process64(noFirstInput, outputs, 64);
    effect->bypass64(none, outputs, 64);
    effect->process64(inputs, none, 64);
    effect->process64(inputs, noFirstOutput, 64);
    effect->bypass64(inputs, noFirstOutput, 64);
    effect->process64(nullptr, outputs, 64);
    effect->process64(inputs, nullptr, 64);
    EXPECT_EQ(outLeft, std::vector<double>(64, 7.0));
    EXPECT_EQ(outRight, std::vector<double>(64, 7.0));
    const StereoSignal out = run64(*effect, in);
    EXPECT_EQ(out.left, expected.left);
    EXPECT_EQ(out.right, expected.right);
}

TEST(LumentaBlockTest, LongSilenceLeavesNoSubnormalNumbers) {
    const unsigned int savedCsr = _mm_getcsr();
    _mm_setcsr(savedCsr & ~0x8040u);  // flush-to-zero and denormals-are-zero off
    for (double fs : {44100.0, 96000.0}) {
        auto effect = makeEffect(fs, {{kHpf, 1.0}, {kLfGain, 0.9}, {kMfGain, 0.1}, {kHfGain, 0.8}, {kSat, 1.0}});
        // The filters are excited with noise before 20 seconds of silence, so their state decays
        // towards zero.
        run64(*effect, noise(4096, 0.9, 12));
        const StereoSignal out = run64(*effect, StereoSignal(static_cast<size_t>(fs * 20)));
        size_t subnormals = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            // The FTZ/DAZ bits were cleared above, so any subnormal the effect produces would
            // reach the output unflushed.
            subnormals += std::fpclassify(out.left[i]) == FP_SUBNORMAL;
            subnormals += std::fpclassify(out.right[i]) == FP_SUBNORMAL;
        }
        EXPECT_EQ(subnormals, 0u) << fs;
    }
    _mm_setcsr(savedCsr);
}

TEST(LumentaBlockTest, ProcessingAllocatesNothing) {
    auto effect = makeEffect(44100, {{kSat, 1.0}});
    std::vector<float> left(512, 0.1f), right(512, -0.1f);
    std::vector<double> leftD(512, 0.1), rightD(512, -0.1);
    float* in32[kMaxChannels] = {left.data(), right.data()};
    double* in64[kMaxChannels] = {leftD.data(), rightD.data()};
    double value = 0.0;
    // The effect and buffers are set up before the counter exists. The process, bypass, parameter,
    // meter, reset and rate calls that follow must together allocate nothing.
    CountingAllocator counter;
    effect->process32(in32, in32, 512);
    effect->process64(in64, in64, 512);
    effect->bypass32(in32, in32, 512);
    effect->bypass64(in64, in64, 512);
    for (int32_t id = 0; id < 50; ++id) {
        // Ids 0 to 49 take in known and ignored ids alike, all with the same value.
        effect->setParameter(id, 0.7);
    }
    effect->process32(in32, in32, 512);
    effect->getOutputParameter(kOutputMeterId, &value);
    effect->getLatencySamples();
    effect->reset();
    effect->setSampleRate(96000);
    effect->process64(in64, in64, 512);
    EXPECT_EQ(counter.allocations(), 0);
}

}  // namespace
