// The stages around the filters: the up-sampling kernel, the look-ahead window and curve, the
// stereo cascade of filter stages and the dither.
#include "effect/dsp/Dither.h"
#include "effect/dsp/DspIsa.h"
#include "effect/dsp/LevelRamp.h"
#include "effect/dsp/LookAhead.h"
#include "effect/dsp/PeakMeter.h"
#include "effect/dsp/SectionCascade.h"
#include "effect/dsp/Upsampler.h"
#include "effect/dsp/WindowedPeak.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

namespace {

TEST(UpsamplerTest, KernelIsTheWindowedHalfBandSinc) {
    ZYQUpsampler upsampler;
    const double* h = upsampler.kernel();
    EXPECT_EQ(h[63], std::nextafter(1.0, 0.0));
    EXPECT_DOUBLE_EQ(h[62], 0.6310769357600265);
    EXPECT_DOUBLE_EQ(h[64], 0.6310769357600265);
    EXPECT_DOUBLE_EQ(h[0], -8.607638167440096e-7);
    EXPECT_DOUBLE_EQ(h[126], -8.607638167440096e-7);
    for (int k = 2; k <= 62; k += 2) {
        EXPECT_EQ(h[63 - k], 0.0) << k;
        EXPECT_EQ(h[63 + k], 0.0) << k;
    }
}

TEST(UpsamplerTest, OddSamplesAreTheDelayedInputAndEvenOnesInterpolate) {
    ZYQUpsampler upsampler;
    std::vector<ZYQStereo> in(200), out(400);
    for (size_t n = 0; n < in.size(); ++n) {
        in[n] = stereo(std::sin(0.05 * n), std::cos(0.03 * n));
    }
    upsampler.upsample(in.data(), out.data(), 37);
    upsampler.upsample(in.data() + 37, out.data() + 74, 163);
    const double* h = upsampler.kernel();
    for (size_t n = 70; n < in.size(); ++n) {
        EXPECT_EQ(leftOf(out[2 * n + 1]), h[63] * leftOf(in[n - 32])) << n;
        double even = 0.0;
        for (int j = 0; j < 32; ++j) {
            even += h[2 * j] * (leftOf(in[n - 64 + j]) + leftOf(in[n - 1 - j]));
        }
        EXPECT_EQ(leftOf(out[2 * n]), even) << n;
        // Half a base sample before the delayed input, a smooth signal is interpolated (the
        // kernel's even branch passes low frequencies about 0.8 % low).
        EXPECT_NEAR(rightOf(out[2 * n]), std::cos(0.03 * (n - 32.5)), 0.01) << n;
    }
}

TEST(LookAheadTest, WindowLengthAndShapePerRate) {
    const struct {
        double fs;
        int32_t length;
    } cases[] = {{44100, 29}, {48000, 33}, {88200, 59}, {96000, 65}, {192000, 129}, {400000, 267}};
    for (const auto& c : cases) {
        ZYQLookAhead lookAhead;
        lookAhead.setUp(c.fs);
        ASSERT_EQ(lookAhead.length(), c.length) << c.fs;
        const int32_t D = lookAhead.delay();
        const double* w = lookAhead.window();
        EXPECT_EQ(w[D], 1.0);
        for (int32_t k = 0; k < c.length; ++k) {
            EXPECT_EQ(w[k], w[c.length - 1 - k]) << c.fs << " k " << k;
            const double shape = 0.5 * std::cos(2 * 3.1415 * (k - D) / c.length) + 0.5;
            if (k != D) {
                EXPECT_DOUBLE_EQ(w[k], std::pow(shape, 0.7071)) << c.fs << " k " << k;
            }
            if (k > 0 && k <= D) {
                EXPECT_GT(w[k], w[k - 1]);
            }
        }
        EXPECT_EQ(lookAhead.writeIndex(), 1023);
    }
}

TEST(LookAheadTest, StaticCurveMeetsTheCeilingAtTheKnee) {
    const struct {
        double peak;
        double gain;
    } cases[] = {{0.0, 1.0}, {0.5, 0.9625}, {1.0, 0.85}, {1.490526, 0.993807 / 1.490526}, {3.0, 0.993807 / 3}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ZYQLookAhead::gainFor(c.peak), c.gain, 1e-12) << c.peak;
        const ZYQStereo both = ZYQLookAhead::gainFor(stereo(c.peak));
        EXPECT_EQ(leftOf(both), ZYQLookAhead::gainFor(c.peak)) << c.peak;
    }
    const double below = std::nextafter(ZYQLookAhead::kKnee, 0.0);
    EXPECT_NEAR(below * ZYQLookAhead::gainFor(below), 0.993807, 1e-6);
    EXPECT_NEAR(ZYQLookAhead::gainFor(below), 0.66675, 1e-5);
}

TEST(LookAheadTest, PeakIsTheLargestWeightedMagnitudeOfTheWindow) {
    // The window's peak is compared against a plain scan of the window, on every vector unit.
    ZYQLookAhead lookAhead;
    lookAhead.setUp(96000);
    const int32_t G = lookAhead.length();
    const int32_t D = lookAhead.delay();
    std::mt19937 generator(3);
    std::uniform_real_distribution<double> level(-2.0, 2.0);
    std::vector<ZYQStereo> in(3000), out(3000);
    for (ZYQStereo& x : in) {
        x = stereo(level(generator), level(generator));
    }
    for (size_t start = 0; start < in.size(); start += 100) {
        lookAhead.saturate(in.data() + start, out.data() + start, 100);
    }
    const double* w = lookAhead.window();
    for (size_t n = 1500; n < in.size(); ++n) {
        double peakLeft = 0.0, peakRight = 0.0;
        for (int32_t k = 0; k < G; ++k) {
            peakLeft = std::max(peakLeft, w[k] * std::fabs(leftOf(in[n - k])));
            peakRight = std::max(peakRight, w[k] * std::fabs(rightOf(in[n - k])));
        }
        ASSERT_EQ(leftOf(out[n]), leftOf(in[n - D]) * ZYQLookAhead::gainFor(peakLeft)) << n;
        ASSERT_EQ(rightOf(out[n]), rightOf(in[n - D]) * ZYQLookAhead::gainFor(peakRight)) << n;
    }

    std::vector<double> magnitudes(400), weights(160);
    for (double& m : magnitudes) {
        m = std::fabs(level(generator));
    }
    for (double& w : weights) {
        w = std::fabs(level(generator));
    }
    // Random weights, and weights falling away from the centre of an odd run of 65 nonzero taps
    // (after 7 zero ones) that read the same from both ends, where both taps at a distance share
    // a multiplication.
    std::vector<double> mirrored(144, 0.0);
    for (int t = 0; t <= 32; ++t) {
        const double left = (t + 1) / 34.0 - 1e-3 * std::fabs(level(generator));
        const double right = (t + 1) / 34.0 - 1e-3 * std::fabs(level(generator));
        for (int tap : {7 + t, 71 - t}) {
            mirrored[2 * tap] = left;
            mirrored[2 * tap + 1] = right;
        }
    }
    for (const auto& [window, doubles] : {std::pair{&weights, 160}, std::pair{&mirrored, 144}}) {
        ZYQStereo baseline[100], selected[100];
        windowedPeaksBaseline(magnitudes.data(), window->data(), doubles, 100, baseline);
        ZYQWindowedPeaks peaks;
        peaks.setWindow(window->data(), doubles);
        peaks.run(magnitudes.data(), 100, selected);
        for (int s = 0; s < 100; ++s) {
            EXPECT_EQ(leftOf(selected[s]), leftOf(baseline[s])) << doubles << " " << s;
            EXPECT_EQ(rightOf(selected[s]), rightOf(baseline[s])) << doubles << " " << s;
        }
    }
}

// The look-ahead's window for a rate as the peak kernels take it: oldest tap first, each weight
// twice, zero weights in front up to a multiple of eight taps.
std::vector<double> stereoWindow(double fs) {
    ZYQLookAhead lookAhead;
    lookAhead.setUp(fs);
    const int32_t length = lookAhead.length();
    const int32_t padded = (length + 7) / 8 * 8;
    std::vector<double> weights(2 * padded, 0.0);
    for (int32_t j = 0; j < padded; ++j) {
        const int32_t k = padded - 1 - j;
        weights[2 * j] = weights[2 * j + 1] = k < length ? lookAhead.window()[k] : 0.0;
    }
    return weights;
}

// Every vector unit's windowed peaks equal the plain scan's bit for bit, whichever taps a kernel
// leaves out: at the rates' windows, for products that tie with the peak, for magnitudes under
// the zero-weight padding, at the window's ends and at the edges where the weights cross from
// one stretch to the next, for denormal magnitudes with and without flush-to-zero, and for runs
// of every length around the kernels' block sizes.
TEST(WindowedPeakTest, EveryKernelMatchesThePlainScan) {
    std::mt19937 generator(11);
    // Fills magnitudes (stereo, interleaved) for windows of `taps` taps over `count` windows.
    using Fill = void (*)(std::vector<double>& m, const std::vector<double>& w, int32_t taps, std::mt19937& g);
    const struct {
        const char* name;
        Fill fill;
        bool flushDenormals;
    } signals[] = {
        {"noise with rare spikes", [](std::vector<double>& m, const std::vector<double>&, int32_t, std::mt19937& g) {
             std::uniform_real_distribution<double> u(0.0, 1.0);
             for (double& x : m) {
                 x = u(g) < 0.01 ? 4.0 * u(g) : 0.5 * u(g);
             }
         }, false},
        {"silence", [](std::vector<double>& m, const std::vector<double>&, int32_t, std::mt19937&) {
             std::fill(m.begin(), m.end(), 0.0);
         }, false},
        {"products tying with the peak", [](std::vector<double>& m, const std::vector<double>& w, int32_t taps, std::mt19937& g) {
             // Each magnitude is 1 or a weight of the window, so that weight x 1 at one tap
             // equals 1 x weight at another, in either order from the centre.
             std::uniform_int_distribution<int32_t> tap(0, taps - 1);
             for (double& x : m) {
                 const double weight = w[2 * tap(g)];
                 x = g() % 3 == 0 ? 1.0 : weight;
             }
         }, false},
        {"loud under the padding taps", [](std::vector<double>& m, const std::vector<double>& w, int32_t taps, std::mt19937& g) {
             std::uniform_real_distribution<double> u(0.0, 1e-3);
             for (double& x : m) {
                 x = u(g);
             }
             int32_t padding = 0;
             while (w[2 * padding] == 0.0) {
                 ++padding;
             }
             // Every taps-th stretch of padding width holds huge values; windows see them under
             // zero weights, at their newest taps or in between.
             for (size_t i = 0; i < m.size() / 2; ++i) {
                 if (i % static_cast<size_t>(taps) < static_cast<size_t>(padding)) {
                     m[2 * i] = m[2 * i + 1] = 1e300;
                 }
             }
         }, false},
        {"single spikes at every distance", [](std::vector<double>& m, const std::vector<double>&, int32_t taps, std::mt19937&) {
             // One spike every taps + 3 samples: window after window sees it at each tap in turn,
             // across every stretch edge; the right channel's spikes lie half a window later, so
             // that the two channels cross an edge in different windows.
             std::fill(m.begin(), m.end(), 0.25);
             const size_t half = static_cast<size_t>(taps) / 2;
             for (size_t i = 0; i < m.size() / 2; i += static_cast<size_t>(taps) + 3) {
                 m[2 * i] = 1.0;
                 if (2 * (i + half) + 1 < m.size()) {
                     m[2 * (i + half) + 1] = 0.9;
                 }
             }
         }, false},
        {"denormals", [](std::vector<double>& m, const std::vector<double>&, int32_t, std::mt19937& g) {
             std::uniform_real_distribution<double> u(0.0, 1.0);
             for (double& x : m) {
                 const double r = u(g);
                 x = r < 0.3 ? 0.0 : r < 0.8 ? r * 1e-310 : r * 1e-300;
             }
         }, false},
        {"denormals, flushed", [](std::vector<double>& m, const std::vector<double>&, int32_t, std::mt19937& g) {
             std::uniform_real_distribution<double> u(0.0, 1.0);
             for (double& x : m) {
                 const double r = u(g);
                 x = r < 0.3 ? 0.0 : r < 0.8 ? r * 1e-310 : r * 1e-300;
             }
         }, true},
    };
    const int32_t counts[] = {1, 2, 7, 8, 9, 16, 127, 128, 129, 300};
    const unsigned int savedCsr = _mm_getcsr();
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0, 400000.0}) {
        const std::vector<double> weights = stereoWindow(fs);
        const int32_t doubles = static_cast<int32_t>(weights.size());
        const int32_t taps = doubles / 2;
        ZYQWindowedPeaks kernel;
        kernel.setWindow(weights.data(), doubles);
        for (const auto& signal : signals) {
            std::vector<double> magnitudes(2 * (300 + taps));
            signal.fill(magnitudes, weights, taps, generator);
            if (signal.flushDenormals) {
                _mm_setcsr(savedCsr | 0x8040);  // flush to zero, denormals are zero
            }
            for (int32_t count : counts) {
                std::vector<ZYQStereo> expected(count), actual(count);
                windowedPeaksBaseline(magnitudes.data(), weights.data(), doubles, count, expected.data());
                kernel.run(magnitudes.data(), count, actual.data());
                for (int32_t s = 0; s < count; ++s) {
                    ASSERT_EQ(std::memcmp(&actual[s], &expected[s], sizeof(ZYQStereo)), 0)
                        << signal.name << " at " << fs << " Hz, run of " << count << ", window " << s << ": "
                        << leftOf(actual[s]) << " " << rightOf(actual[s]) << " instead of "
                        << leftOf(expected[s]) << " " << rightOf(expected[s]) << " on " << dspIsaName(dspIsa());
                }
            }
            _mm_setcsr(savedCsr);
        }
    }
}

TEST(DitherTest, DrawsTinyValuesFromTheThreeRegisters) {
    ZYQDither dither;
    uint32_t s1 = 592, s2 = 153768, s3 = 1526;
    for (int i = 0; i < 1000; ++i) {
        s1 = (s1 << 13) | (((s1 << 4) ^ (s1 << 13)) >> 19);
        s2 = (s2 << 20) | (((s2 << 3) ^ (s2 << 5)) >> 12);
        s3 = (s3 << 17) | (((s3 << 1) ^ (s3 << 7)) >> 15);
        const double expected = ((s1 ^ s2 ^ s3) * 2.3283064365e-10 * 2 - 1) * 1e-15;
        const double d = dither.next();
        ASSERT_EQ(d, expected) << i;
        ASSERT_LE(std::fabs(d), 1e-15);
    }
}

// The cascade must give exactly what running each section over the buffer in turn gives.
struct CascadeSetup {
    int32_t type;
    double frequency, q, gain;
    int32_t enabled;
    bool glide;
};

constexpr int32_t kStages = 8;

// Steady, gliding, idle and untyped stages mixed: runs of one and two stages, and of six once
// the glides have ended.
const CascadeSetup kMixedStages[kStages] = {
    {kFilterPeak, 80, 0.3, 4, 1, false},   {kFilterLowShelf, 400, 0.6, -3, 1, false},
    {kFilterPeak, 900, 1.0, 6, 0, false},  {kFilterHighPass, 30, 0.7, 0, 1, true},
    {kFilterPeak, 3000, 2.0, -5, 1, false}, {kFilterNone, 1000, 1, 0, 1, false},
    {kFilterHighShelf, 9000, 0.7, 2, 1, false}, {kFilterPeak, 12000, 0.5, 3, 1, true},
};
// Eight steady stages in one run.
const CascadeSetup kSteadyStages[kStages] = {
    {kFilterPeak, 80, 0.3, 4, 1, false},    {kFilterLowShelf, 400, 0.6, -3, 1, false},
    {kFilterPeak, 900, 1.0, 6, 1, false},   {kFilterHighPass, 30, 0.7, 0, 1, false},
    {kFilterPeak, 3000, 2.0, -5, 1, false}, {kFilterNotch, 5000, 3, 0, 1, false},
    {kFilterHighShelf, 9000, 0.7, 2, 1, false}, {kFilterLowPass, 20000, 0.5, 0, 1, false},
};

class SectionCascadeTest : public ::testing::TestWithParam<const CascadeSetup*> {};

INSTANTIATE_TEST_SUITE_P(Stages, SectionCascadeTest, ::testing::Values(kMixedStages, kSteadyStages));

TEST_P(SectionCascadeTest, MatchesStageByStageProcessingBitForBit) {
    const CascadeSetup* setups = GetParam();
    ZYQFilterSection cascade[kStages][2];
    ZYQFilterSection alone[kStages][2];
    for (int32_t k = 0; k < kStages; ++k) {
        for (ZYQFilterSection* s : {&cascade[k][0], &cascade[k][1], &alone[k][0], &alone[k][1]}) {
            s->init(setups[k].type, 96000, setups[k].frequency, setups[k].q, setups[k].gain);
            s->setEnabled(setups[k].enabled);
            s->setImmediate(false);
            if (setups[k].glide) {
                s->setGain(setups[k].gain + 6);
            }
        }
    }
    ZYQFilterSection* const order[kStages][2] = {
        {&cascade[0][0], &cascade[0][1]}, {&cascade[1][0], &cascade[1][1]},
        {&cascade[2][0], &cascade[2][1]}, {&cascade[3][0], &cascade[3][1]},
        {&cascade[4][0], &cascade[4][1]}, {&cascade[5][0], &cascade[5][1]},
        {&cascade[6][0], &cascade[6][1]}, {&cascade[7][0], &cascade[7][1]},
    };

    std::mt19937 generator(21);
    std::uniform_real_distribution<double> level(-1.0, 1.0);
    std::vector<double> left(6000), right(6000);
    std::vector<ZYQStereo> both(6000);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = level(generator);
        right[i] = level(generator);
        both[i] = stereo(left[i], right[i]);
    }
    // Uneven runs, some shorter than the cascade is deep, and one that ends a glide midway.
    // The level ramp rides along and must take exactly one step per sample.
    const int32_t runs[] = {1, 3, 7, 256, 5000, 733};
    const double dither[2] = {3e-16, 3e-16};
    std::vector<double> gains(left.size() + 1, -1.0);
    ZYQLevelRamp ramp = ZYQLevelRamp::start(0.5, 2.0, dither, 1 << 30, gains.data());
    size_t start = 0;
    for (int32_t n : runs) {
        ZYQSectionCascade::run(order, kStages, both.data() + start, n, &ramp);
        for (int32_t k = 0; k < kStages; ++k) {
            alone[k][0].process(left.data() + start, n);
            alone[k][1].process(right.data() + start, n);
        }
        start += static_cast<size_t>(n);
    }
    for (size_t i = 0; i < left.size(); ++i) {
        const double bothLeft = both[i][0];
        const double bothRight = both[i][1];
        ASSERT_EQ(std::memcmp(&left[i], &bothLeft, sizeof(double)), 0) << "left " << i;
        ASSERT_EQ(std::memcmp(&right[i], &bothRight, sizeof(double)), 0) << "right " << i;
    }
    double gain = 0.5;
    for (size_t i = 0; i < left.size(); ++i) {
        gain = ((2.0 - gain) * 0.00025 + 3e-16) + gain;
        ASSERT_EQ(gains[i], gain) << "level step " << i;
    }
    EXPECT_EQ(gains[left.size()], -1.0);
}

}  // namespace

namespace {

// The level ramp leaves out the 1e-20 flush while the level is large; it must still give the
// plain recurrence's numbers bit for bit, and keep the flush for tiny levels.
TEST(LevelRampTest, StepsAreThePlainRecurrence) {
    const struct {
        double gain, target;
    } cases[] = {{1.0, 10.079368399158986}, {10.079368399158986, 0.09921256574801247}, {0.5, 0.5},
                 {1e-30, 1.0}, {1.0, 1e-25}};
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> tiny(-1e-15, 1e-15);
    for (const auto& c : cases) {
        double dither[9];
        for (double& d : dither) {
            d = tiny(generator);
        }
        double gains[256];
        ZYQLevelRamp ramp = ZYQLevelRamp::start(c.gain, c.target, dither, 32, gains);
        for (int i = 0; i < 256; ++i) {
            ramp.step();
        }
        double gain = c.gain;
        for (int i = 0; i < 256; ++i) {
            gain = ((c.target - gain) * 0.00025 + dither[i / 32]) + gain;
            gain += 1e-20;
            gain -= 1e-20;
            ASSERT_EQ(std::memcmp(&gains[i], &gain, sizeof(double)), 0) << c.gain << " to " << c.target << " step " << i;
        }
        EXPECT_EQ(ramp.gain, gain);
    }
}

}  // namespace

namespace {

TEST(PeakMeterTest, SilenceThresholdInSinglePrecisionIsTheDoubleOne) {
    EXPECT_LT(static_cast<double>(ZYQPeakMeter::kSilentFloat), 0.01);
    EXPECT_GT(static_cast<double>(std::nextafter(ZYQPeakMeter::kSilentFloat, 1.0f)), 0.01);

    ZYQPeakMeter meter;
    meter.reset();
    meter.tick(stereo(0.0100001, 0.0), false, 1.0f);
    EXPECT_GT(meter.peak(), 0.0f);
    meter.tick(stereo(0.0, 0.0), false, 0.999f);  // falls just below 0.01
    EXPECT_EQ(meter.peak(), 0.0f);
    EXPECT_NEAR(meter.hold(), 0.0100001, 1e-8);
}

}  // namespace
