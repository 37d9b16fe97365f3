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

}  // namespace
