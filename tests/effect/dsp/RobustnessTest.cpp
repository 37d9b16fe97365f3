// The whole effect under signals a host should never send but sometimes does: NaN and infinite
// samples, and finite values so large that the filters overflow. Also pins the output for
// ordinary signals bit for bit, on whichever vector unit runs (each ctest entry caps it).
#include "effect/ProductTables.h"
#include "effect/dsp/DspIsa.h"
#include "tests/effect/dsp/EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

ParameterList factoryPreset(int32_t index, bool sat) {
    double values[kParamCount];
    getFactoryPreset(index, values, nullptr, nullptr);
    ParameterList parameters;
    for (int32_t id = 0; id < kParamCount; ++id) {
        parameters.push_back({id, values[id]});
    }
    parameters.push_back({kSat, sat ? 1.0 : 0.0});
    return parameters;
}

StereoSignal noise(size_t length, double amplitude, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> distribution(-amplitude, amplitude);
    StereoSignal signal(length);
    for (size_t i = 0; i < length; ++i) {
        signal.left[i] = distribution(generator);
        signal.right[i] = distribution(generator);
    }
    return signal;
}

// Runs the signal in blocks of 256 through process32 (the samples rounded to floats) or
// process64, in stereo or with one channel (only the left input and output).
struct Layout {
    bool wide;  // 64-bit samples
    bool mono;
};

StereoSignal render(ZYQLumentaEffect& effect, const StereoSignal& input, Layout run) {
    const size_t length = input.size();
    StereoSignal output(length);
    std::vector<float> inLeft(input.left.begin(), input.left.end());
    std::vector<float> inRight(input.right.begin(), input.right.end());
    std::vector<float> outLeft(length), outRight(length);
    StereoSignal scratch = input;
    for (size_t start = 0; start < length; start += 256) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(256, length - start));
        if (run.wide) {
            double* in[kMaxChannels] = {scratch.left.data() + start, run.mono ? nullptr : scratch.right.data() + start};
            double* out[kMaxChannels] = {output.left.data() + start, run.mono ? nullptr : output.right.data() + start};
            effect.process64(in, out, n);
        } else {
            float* in[kMaxChannels] = {inLeft.data() + start, run.mono ? nullptr : inRight.data() + start};
            float* out[kMaxChannels] = {outLeft.data() + start, run.mono ? nullptr : outRight.data() + start};
            effect.process32(in, out, n);
        }
    }
    if (!run.wide) {
        output.left.assign(outLeft.begin(), outLeft.end());
        output.right.assign(outRight.begin(), outRight.end());
    }
    if (run.mono) {
        output.right = output.left;
    }
    return output;
}

uint64_t fingerprint(const StereoSignal& signal) {
    uint64_t hash = 14695981039346656037ull;
    for (const std::vector<double>* channel : {&signal.left, &signal.right}) {
        for (double value : *channel) {
            unsigned char bytes[sizeof(double)];
            std::memcpy(bytes, &value, sizeof(double));
            for (unsigned char byte : bytes) {
                hash = (hash ^ byte) * 1099511628211ull;
            }
        }
    }
    return hash;
}

// ---- Ordinary signals -------------------------------------------------------------------------

TEST(DspIsaTest, TheCapNamesALevelAndNeverRaisesIt) {
    EXPECT_EQ(dspIsaCap("sse2"), ZYQDspIsa::kSse2);
    EXPECT_EQ(dspIsaCap("AVX2"), ZYQDspIsa::kAvx2);
    EXPECT_EQ(dspIsaCap("avx512"), ZYQDspIsa::kAvx512);
    EXPECT_EQ(dspIsaCap(nullptr), ZYQDspIsa::kAvx512);
    EXPECT_EQ(dspIsaCap("avx3"), ZYQDspIsa::kAvx512);
    const ZYQDspIsa cap = dspIsaCap(std::getenv("ZYQ_DSP_ISA"));
    EXPECT_EQ(dspIsa(), cap < supportedDspIsa() ? cap : supportedDspIsa());
    RecordProperty("dsp_isa", dspIsaName(dspIsa()));
}

// The output of the whole effect for noise, with a setting gliding halfway, as fingerprints of
// its bits. Every vector unit must give these same numbers.
TEST(LumentaFingerprintTest, OrdinarySignalsGiveTheSameBitsOnEveryPath) {
    const struct {
        const char* name;
        double fs;
        int32_t preset;
        bool sat;
        Layout run;
        uint64_t expected;
    } cases[] = {
        {"Vox 1 44.1 kHz 64-bit", 44100, 1, false, {true, false}, 2237223115516953032ull},
        {"Vox 1 44.1 kHz SAT 32-bit", 44100, 1, true, {false, false}, 16473385780930985167ull},
        {"Vox 1 96 kHz SAT 64-bit", 96000, 1, true, {true, false}, 3004429026526535849ull},
        {"Default 48 kHz mono 64-bit", 48000, 0, false, {true, true}, 14312770744379207433ull},
        {"Default 192 kHz SAT mono 32-bit", 192000, 0, true, {false, true}, 211194019701883825ull},
    };
    const StereoSignal first = noise(5000, 0.7, 31);
    const StereoSignal second = noise(5000, 0.7, 32);
    for (const auto& c : cases) {
        auto effect = makeEffect(c.fs, factoryPreset(c.preset, c.sat));
        StereoSignal out = render(*effect, first, c.run);
        effect->setParameter(kMfGain, 0.9);
        effect->setParameter(kLfGain, 0.2);
        const StereoSignal rest = render(*effect, second, c.run);
        out.left.insert(out.left.end(), rest.left.begin(), rest.left.end());
        out.right.insert(out.right.end(), rest.right.begin(), rest.right.end());
        EXPECT_EQ(fingerprint(out), c.expected) << c.name << " on " << dspIsaName(dspIsa());
    }
}

// ---- Infinite and NaN input ------------------------------------------------------------------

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

// Finite samples near the largest double overflow inside the filters. The overflowed samples
// leave as 0 and the filters start again from silence, so the output stays finite and soon
// follows the signal again.
TEST(LumentaNonFiniteTest, FiltersRecoverFromOverflow) {
    for (bool sat : {false, true}) {
        for (double fs : {44100.0, 96000.0}) {
            const size_t length = static_cast<size_t>(fs);
            StereoSignal in = noise(length, 0.5, 44);
            for (size_t i = 1000; i < 1010; ++i) {
                in.left[i] = (i % 2 ? 1.0 : -1.0) * std::numeric_limits<double>::max();
                in.right[i] = in.left[i];
            }
            StereoSignal clean = noise(length, 0.5, 44);
            auto effect = makeEffect(fs, factoryPreset(1, sat));
            auto reference = makeEffect(fs, factoryPreset(1, sat));
            const StereoSignal out = run64(*effect, in);
            const StereoSignal expected = run64(*reference, clean);
            const std::string name = std::string(sat ? "SAT " : "") + std::to_string(static_cast<int>(fs));
            EXPECT_TRUE(allFinite(out)) << name;
            double worst = 0.0;
            for (size_t i = length / 2; i < length; ++i) {
                worst = std::max(worst, std::fabs(out.left[i] - expected.left[i]));
                worst = std::max(worst, std::fabs(out.right[i] - expected.right[i]));
            }
            EXPECT_LT(worst, 1e-6) << name;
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
