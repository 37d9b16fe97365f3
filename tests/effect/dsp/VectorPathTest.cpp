// Every vector unit the DSP can use gives the same numbers: the cap names a level and never
// raises it, and the whole effect's output for ordinary signals is pinned bit for bit. Each
// ctest entry of this program caps the vector unit differently.
#include "effect/dsp/ChannelCopy.h"
#include "effect/dsp/Dither.h"
#include "effect/dsp/DspIsa.h"
#include "effect/dsp/PeakMeter.h"
#include "tests/effect/dsp/EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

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
    // The default preset with the three band gains and the output level at +20 dB.
    const auto loudest = [](bool sat) {
        ParameterList parameters = factoryPreset(0, sat);
        parameters.insert(parameters.end(), {{kOutput, 1.0}, {kLfGain, 1.0}, {kMfGain, 1.0}, {kHfGain, 1.0}});
        return parameters;
    };
    const struct {
        const char* name;
        double fs;
        ParameterList parameters;
        Layout run;
        uint64_t expected;
    } cases[] = {
        {"Vox 1 44.1 kHz 64-bit", 44100, factoryPreset(1, false), {true, false}, 2237223115516953032ull},
        {"Vox 1 44.1 kHz SAT 32-bit", 44100, factoryPreset(1, true), {false, false}, 16473385780930985167ull},
        {"Vox 1 96 kHz SAT 64-bit", 96000, factoryPreset(1, true), {true, false}, 3004429026526535849ull},
        {"Default 48 kHz mono 64-bit", 48000, factoryPreset(0, false), {true, true}, 14312770744379207433ull},
        {"Default 192 kHz SAT mono 32-bit", 192000, factoryPreset(0, true), {false, true}, 211194019701883825ull},
        {"+20 dB everywhere 44.1 kHz 32-bit", 44100, loudest(false), {false, false}, 4227709032969997476ull},
        {"+20 dB everywhere 44.1 kHz 64-bit", 44100, loudest(false), {true, false}, 9716074274905686167ull},
        {"+20 dB everywhere 96 kHz SAT mono 32-bit", 96000, loudest(true), {false, true}, 11022376412963010901ull},
    };
    const StereoSignal first = noise(5000, 0.7, 31);
    const StereoSignal second = noise(5000, 0.7, 32);
    for (const auto& c : cases) {
        auto effect = makeEffect(c.fs, c.parameters);
        StereoSignal out = render(*effect, first, c.run);
        effect->setParameter(kMfGain, 0.9);
        effect->setParameter(kLfGain, 0.2);
        const StereoSignal rest = render(*effect, second, c.run);
        out.left.insert(out.left.end(), rest.left.begin(), rest.left.end());
        out.right.insert(out.right.end(), rest.right.begin(), rest.right.end());
        EXPECT_EQ(fingerprint(out), c.expected) << c.name << " on " << dspIsaName(dspIsa());
    }
}

// A run of the meter leaves the same peak and hold, bit for bit, as metering its samples one
// by one: through rises, long falls, the drop to silence, mono, levels too large for a float
// and runs that are no multiple of eight.
TEST(PeakMeterPathTest, ARunEndsWhereSampleBySampleMeteringEnds) {
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    auto signal = [&](const char* kind, int32_t count) {
        std::vector<ZYQStereo> samples(count);
        for (int32_t i = 0; i < count; ++i) {
            const double fade = std::pow(0.97, i);
            if (std::strcmp(kind, "noise") == 0) {
                samples[i] = stereo(noise(generator), 0.5 * noise(generator));
            } else if (std::strcmp(kind, "fading") == 0) {
                samples[i] = stereo(0.9 * fade, -0.8 * fade * noise(generator));
            } else if (std::strcmp(kind, "burst") == 0) {
                samples[i] = stereo(i == 3 ? 1e300 : 0.0, i % 50 == 0 ? -0.3 : 0.0);
            } else {
                samples[i] = stereo(0.0);
            }
        }
        return samples;
    };
    const struct {
        const char* kind;
        int32_t count;
        bool mono;
        float fall;
        float startPeak;
    } cases[] = {
        {"noise", 128, false, ZYQPeakMeter::fallFactor(44100.0), ZYQPeakMeter::kFloor},
        {"noise", 131, true, ZYQPeakMeter::fallFactor(96000.0), 0.7f},
        {"fading", 256, false, 0.9f, 0.0f},
        {"fading", 61, true, 0.99f, 1.5f},
        {"burst", 200, false, 0.95f, 0.0f},
        {"silence", 100, false, 0.93f, 0.5f},
        {"silence", 5, false, 1.0f, 0.2f},
    };
    for (const auto& c : cases) {
        const std::vector<ZYQStereo> samples = signal(c.kind, c.count);
        ZYQPeakMeter run;
        ZYQPeakMeter ticks;
        for (ZYQPeakMeter* meter : {&run, &ticks}) {
            meter->reset();
            meter->tick(stereo(c.startPeak), false, 1.0f);
            meter->read();
        }
        run.run(samples.data(), c.count, c.mono, c.fall);
        for (const ZYQStereo& sample : samples) {
            ticks.tick(sample, c.mono, c.fall);
        }
        EXPECT_EQ(run.peak(), ticks.peak()) << c.kind << " " << c.count << " on " << dspIsaName(dspIsa());
        EXPECT_EQ(run.hold(), ticks.hold()) << c.kind << " " << c.count << " on " << dspIsaName(dspIsa());
    }
}

TEST(DitherPathTest, FillingGivesTheValuesOfNextInOrder) {
    ZYQDither filled;
    ZYQDither stepped;
    std::vector<double> values(200);
    for (int32_t count : {1, 3, 64, 65, 127, 200}) {
        filled.fill(values.data(), count);
        for (int32_t i = 0; i < count; ++i) {
            ASSERT_EQ(values[i], stepped.next()) << count << " " << i << " on " << dspIsaName(dspIsa());
        }
    }
}

// Reading and writing host channels, for both sample types, counts that are no multiple of four,
// and one output buffer for both channels (only the left channel lands there).
template <typename Sample>
void expectChannelCopyExact(ZYQChannelCopy<Sample> copy) {
    constexpr int32_t kCount = 11;
    Sample left[kCount], right[kCount], outLeft[kCount], outRight[kCount], shared[kCount];
    for (int32_t i = 0; i < kCount; ++i) {
        left[i] = static_cast<Sample>(0.1 * i - 0.3);
        right[i] = static_cast<Sample>(-0.07 * i + 1e-3);
    }
    ZYQStereo samples[kCount];
    copy.read(left, right, samples, kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(leftOf(samples[i]), static_cast<double>(left[i])) << i;
        ASSERT_EQ(rightOf(samples[i]), static_cast<double>(right[i])) << i;
        samples[i] = samples[i] * stereo(1.0 / 3.0);
    }
    copy.write(samples, outLeft, outRight, kCount);
    copy.write(samples, shared, shared, kCount);
    for (int32_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(outLeft[i], static_cast<Sample>(leftOf(samples[i]))) << i;
        ASSERT_EQ(outRight[i], static_cast<Sample>(rightOf(samples[i]))) << i;
        ASSERT_EQ(shared[i], outLeft[i]) << i;
    }
}

TEST(ChannelCopyPathTest, ChannelsAreReadAndWrittenExactly) {
    expectChannelCopyExact(selectChannelCopy32());
    expectChannelCopyExact(selectChannelCopy64());
}

}  // namespace
