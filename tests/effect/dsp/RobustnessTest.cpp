// The whole effect under signals a host should never send but sometimes does: NaN and infinite
// samples, and finite values so large that the filters would overflow.
#include "tests/effect/dsp/EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

bool allFinite(const StereoSignal& signal) {
    for (const std::vector<double>* channel : {&signal.left, &signal.right}) {
        for (double value : *channel) {
            if (!std::isfinite(value)) {
                return false;
            }
        }
    }
    return true;
}

// A bad sample enters as 0, so the output is exactly that of the same signal with zeros in the
// burst: finite throughout, the other channel untouched, and the filters no worse for it.
TEST(LumentaNonFiniteTest, BadSamplesEnterAsZero) {
    const double kNan = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double value;
    } values[] = {{"NaN", kNan}, {"+Inf", kInf}, {"-Inf", -kInf}};
    const StereoSignal clean = noise(3000, 0.5, 41);
    for (const auto& bad : values) {
        for (size_t burst : {size_t{1}, size_t{100}}) {
            for (bool sat : {false, true}) {
                for (Layout layout : {Layout{false, false}, Layout{true, false}, Layout{false, true}, Layout{true, true}}) {
                    StereoSignal dirty = clean;
                    StereoSignal zeroed = clean;
                    for (size_t i = 1000; i < 1000 + burst; ++i) {
                        dirty.left[i] = bad.value;
                        zeroed.left[i] = 0.0;
                    }
                    auto effect = makeEffect(44100, factoryPreset(1, sat));
                    auto reference = makeEffect(44100, factoryPreset(1, sat));
                    const StereoSignal out = render(*effect, dirty, layout);
                    const StereoSignal expected = render(*reference, zeroed, layout);
                    const std::string name = std::string(bad.name) + " x" + std::to_string(burst) +
                                             (sat ? " SAT" : "") + (layout.wide ? " 64-bit" : " 32-bit") +
                                             (layout.mono ? " mono" : " stereo");
                    EXPECT_TRUE(allFinite(out)) << name;
                    EXPECT_EQ(fingerprint(out), fingerprint(expected)) << name;
                    double meter = -1.0;
                    effect->getOutputParameter(kOutputMeterId, &meter);
                    EXPECT_TRUE(meter >= 0.0 && meter <= 1.0) << name;
                }
            }
        }
    }
}

TEST(LumentaNonFiniteTest, BypassedBadSamplesLeaveTheDelayLinesClean) {
    StereoSignal dirty = noise(2000, 0.5, 42);
    StereoSignal zeroed = dirty;
    dirty.left[300] = std::numeric_limits<double>::quiet_NaN();
    dirty.right[301] = std::numeric_limits<double>::infinity();
    zeroed.left[300] = 0.0;
    zeroed.right[301] = 0.0;
    auto effect = makeEffect(48000, factoryPreset(1, false));
    auto reference = makeEffect(48000, factoryPreset(1, false));
    const StereoSignal bypassed = run64(*effect, dirty, 256, Path::Bypass);
    EXPECT_EQ(fingerprint(bypassed), fingerprint(run64(*reference, zeroed, 256, Path::Bypass)));
    const StereoSignal after = noise(2000, 0.5, 43);
    EXPECT_EQ(fingerprint(run64(*effect, after)), fingerprint(run64(*reference, after)));
}

// The default preset with the three band gains and the output level at +20 dB, the saturator
// as given: the loudest the effect gets.
ParameterList loudest(bool sat) {
    ParameterList parameters = factoryPreset(0, sat);
    parameters.insert(parameters.end(), {{kOutput, 1.0}, {kLfGain, 1.0}, {kMfGain, 1.0}, {kHfGain, 1.0}});
    return parameters;
}

double readMeter(ZYQLumentaEffect& effect) {
    double meter = -1.0;
    effect.getOutputParameter(kOutputMeterId, &meter);
    return meter;
}

// Samples so large that the loudest settings would carry them beyond the range of the sample
// format enter as 0, as NaN does: the output stays finite and is, bit for bit, that of the same
// signal with NaN in their place, during the stretch and after it.
TEST(LumentaHostileInputTest, HugeSamplesGiveWhatNaNGives) {
    const double kFloatMax = std::numeric_limits<float>::max();
    const double kDoubleMax = std::numeric_limits<double>::max();
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<double> pattern;  // repeated over the stretch
        double fs;
        bool sat;
        Layout layout;
    } cases[] = {
        {"+-3e38 32-bit", {3e38, 3e38, -3e38, -3e38, -3e38}, 44100, false, {false, false}},
        {"+-3e38 SAT 32-bit mono", {3e38, -3e38}, 44100, true, {false, true}},
        {"+-3e38 96 kHz 32-bit", {-3e38, 3e38, 3e38}, 96000, false, {false, false}},
        {"+FLT_MAX 32-bit", {kFloatMax}, 44100, false, {false, false}},
        {"-FLT_MAX SAT 32-bit", {-kFloatMax}, 48000, true, {false, false}},
        {"+-DBL_MAX 64-bit", {kDoubleMax, -kDoubleMax}, 44100, false, {true, false}},
        {"-1e308 SAT 64-bit mono", {-1e308}, 96000, true, {true, true}},
        {"+inf 32-bit", {kInf}, 44100, false, {false, false}},
        {"-inf SAT 64-bit", {-kInf}, 44100, true, {true, false}},
        {"mixed 32-bit", {3e38, -kInf, kNan, -kFloatMax, 1e38}, 44100, false, {false, false}},
        {"mixed SAT 64-bit", {kDoubleMax, -1e308, kInf, kNan}, 48000, true, {true, false}},
    };
    const StereoSignal clean = noise(6000, 0.5, 45);
    for (const auto& c : cases) {
        StereoSignal hostile = clean;
        StereoSignal nan = clean;
        for (size_t i = 1000; i < 3000; ++i) {
            hostile.left[i] = c.pattern[i % c.pattern.size()];
            hostile.right[i] = c.pattern[(i + 1) % c.pattern.size()];
            nan.left[i] = kNan;
            nan.right[i] = kNan;
        }
        auto effect = makeEffect(c.fs, loudest(c.sat));
        auto reference = makeEffect(c.fs, loudest(c.sat));
        const StereoSignal out = render(*effect, hostile, c.layout);
        const StereoSignal expected = render(*reference, nan, c.layout);
        EXPECT_TRUE(allFinite(out)) << c.name;
        EXPECT_EQ(fingerprint(out), fingerprint(expected)) << c.name;
        EXPECT_EQ(readMeter(*effect), readMeter(*reference)) << c.name;
    }
}

// The bypass passes huge samples on, and they stay in the shared delay lines. Processing that
// follows picks them up: samples that would leave beyond the float range leave as 0 instead,
// the filters and the up-sampler's history start again from silence, and the output soon
// follows the signal again as after NaN in the bypass.
TEST(LumentaHostileInputTest, ProcessingRecoversFromHugeSamplesLeftByTheBypass) {
    for (bool wide : {false, true}) {
        for (bool sat : {false, true}) {
            for (double fs : {44100.0, 96000.0}) {
                const size_t length = static_cast<size_t>(fs);
                const double huge = wide ? std::numeric_limits<double>::max() : 3e38;
                StereoSignal hostile = noise(256, 0.5, 44);
                StereoSignal nan = hostile;
                for (size_t i = 200; i < 256; ++i) {
                    hostile.left[i] = (i % 2 ? 1.0 : -1.0) * huge;
                    hostile.right[i] = hostile.left[i];
                    nan.left[i] = std::numeric_limits<double>::quiet_NaN();
                    nan.right[i] = nan.left[i];
                }
                ParameterList parameters = factoryPreset(1, sat);
                parameters.push_back({kOutput, 1.0});
                auto effect = makeEffect(fs, parameters);
                auto reference = makeEffect(fs, parameters);
                const std::string name = std::string(wide ? "64-bit " : "32-bit ") + (sat ? "SAT " : "") +
                                         std::to_string(static_cast<int>(fs));
                if (wide) {
                    run64(*effect, hostile, 256, Path::Bypass);
                    run64(*reference, nan, 256, Path::Bypass);
                } else {
                    float left[256], right[256], outLeft[256], outRight[256];
                    for (float* lane : {left, right}) {
                        for (size_t i = 0; i < 256; ++i) {
                            lane[i] = static_cast<float>(hostile.left[i]);
                        }
                    }
                    float* in[kMaxChannels] = {left, right};
                    float* out[kMaxChannels] = {outLeft, outRight};
                    effect->bypass32(in, out, 256);
                    for (float* lane : {left, right}) {
                        for (size_t i = 200; i < 256; ++i) {
                            lane[i] = std::numeric_limits<float>::quiet_NaN();
                        }
                    }
                    reference->bypass32(in, out, 256);
                }
                const StereoSignal signal = noise(length, 0.5, 47);
                const StereoSignal out = render(*effect, signal, {wide, false});
                const StereoSignal expected = render(*reference, signal, {wide, false});
                EXPECT_TRUE(allFinite(out)) << name;
                double worst = 0.0;
                for (size_t i = length / 2; i < length; ++i) {
                    worst = std::max(worst, std::fabs(out.left[i] - expected.left[i]));
                    worst = std::max(worst, std::fabs(out.right[i] - expected.right[i]));
                }
                EXPECT_LT(worst, 1e-5) << name;
            }
        }
    }
}

// A sample beyond the float range reads as the top of the meter's scale and then falls as any
// peak does, rather than holding the meter at the top for good.
TEST(LumentaNonFiniteTest, MeterFallsAgainAfterASampleBeyondTheFloatRange) {
    auto effect = makeEffect(96000, {{kEqAll, 0.0}});
    StereoSignal in = noise(256, 0.1, 46);
    in.left[100] = 1e300;
    run64(*effect, in);
    const auto read = [&] {
        double meter = -1.0;
        effect->getOutputParameter(kOutputMeterId, &meter);
        return meter;
    };
    EXPECT_EQ(read(), 1.0);
    run64(*effect, noise(96000, 0.1, 47));  // 26.8 dB down: about 0.09
    read();
    run64(*effect, noise(256, 0.1, 48));
    EXPECT_LT(read(), 0.1);
}

}  // namespace
