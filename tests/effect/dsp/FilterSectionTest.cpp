/*
 * Checks ZYQFilterSection against design formulas and against reference loops. Impulse responses
 * are compared by DFT with the expected biquad, and special cases must produce exact coefficients.
 * Settings must be clamped. When immediate mode is off, a change glides the coefficients over 50
 * ms. The sample loop and the stereo pair loop must agree bit for bit with plain versions. Each
 * test builds a section with init and then setEnabled(1); glide tests turn immediate mode off
 * before changing a setting. Sections are copied by value, which lets the stereo test run
 * identical twins.
 */
#include "effect/dsp/FilterSection.h"

#include "tests/effect/dsp/ResponseFormulas.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

ZYQFilterSection makeSection(int32_t type, double fs, double f, double q, double gainDb) {
    ZYQFilterSection section;
    section.init(type, fs, f, q, gainDb);
    section.setEnabled(1);  // immediate mode: the design applies at once
    return section;
}

std::vector<double> impulseResponse(ZYQFilterSection& section, size_t length) {
    // A unit impulse processed in place gives the section's impulse response, truncated to length.
    std::vector<double> x(length, 0.0);
    x[0] = 1.0;
    section.process(x.data(), static_cast<int32_t>(x.size()));
    return x;
}

std::vector<double> noise(size_t length, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> distribution(-1.0, 1.0);
    std::vector<double> x(length);
    for (double& sample : x) {
        sample = distribution(generator);
    }
    return x;
}

// Compares stored bits, so 0.0 and -0.0 differ and NaNs with the same bits match.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

struct ResponseCase {
    int32_t type;
    double frequencyShare;  // of the sample rate
    double q;
    double gainDb;
};

// Every response type against its design formulas, at the rates the product runs at; the
// frequencies scale with the rate so that the Q correction near Nyquist is exercised alike.
TEST(FilterSectionResponseTest, ImpulseResponseMatchesDesignFormulas) {
    const ResponseCase cases[] = {
        {kFilterHighPass, 0.02, 0.7, 0.0},   {kFilterLowShelf, 0.006, 0.6, 6.0},
        {kFilterPeak, 0.04, 1.5, -9.0},      {kFilterPeak, 0.42, 0.5, 12.0},
        {kFilterBandPass, 0.1, 2.0, 0.0},    {kFilterNotch, 0.07, 4.0, 0.0},
        {kFilterHighShelf, 0.18, 0.7, 5.0},  {kFilterLowPass, 0.27, 0.8, 0.0},
        {kFilterAllPass, 0.09, 1.0, 0.0},
    };
    // Responses are truncated at 8192 samples. The 1e-9 check relies on them having decayed within
    // that length.
    const int kLength = 8192;
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        for (const ResponseCase& c : cases) {
            // The frequency is a share of the rate: 0.42 at 48000 Hz is 20160 Hz, close to Nyquist
            // at 24000 Hz.
            const double f = c.frequencyShare * fs;
            ZYQFilterSection section = makeSection(c.type, fs, f, c.q, c.gainDb);
            const std::vector<double> h = impulseResponse(section, kLength);
            const formulas::Biquad expected = formulas::design(c.type, fs, f, c.q, c.gainDb);
            // Bins are out of 8192, so w = 2π·bin/8192 runs from near 0 to just below π at bin
            // 4095.
            for (int bin : {1, 37, 200, 700, 1500, 2600, 3500, 4095}) {
                const double w = 2 * formulas::kPi * bin / kLength;
                const std::complex<double> want = formulas::response(expected, w);
                const std::complex<double> got = formulas::dft(h, w);
                // The limit is absolute for responses up to magnitude 1 and relative above that.
                EXPECT_LT(std::abs(got - want), 1e-9 * std::max(1.0, std::abs(want)))
                    << "type " << c.type << " at " << fs << " Hz, bin " << bin;
            }
        }
    }
}

TEST(FilterSectionResponseTest, AllPassIsFlatAndNotchIsDeepAtItsFrequency) {
    ZYQFilterSection allPass = makeSection(kFilterAllPass, 48000, 3000, 0.7, 0);
    const std::vector<double> a = impulseResponse(allPass, 4096);
    for (double w : {0.01, 0.3, 1.0, 2.5, 3.1}) {
        EXPECT_NEAR(std::abs(formulas::dft(a, w)), 1.0, 1e-9) << "w " << w;
    }
    ZYQFilterSection notch = makeSection(kFilterNotch, 48000, 3000, 2.0, 0);
    const std::vector<double> n = impulseResponse(notch, 4096);
    // 3000 Hz at 48000 Hz is w = π/8.
    EXPECT_LT(std::abs(formulas::dft(n, 2 * formulas::kPi * 3000 / 48000)), 1e-9);
}

TEST(FilterSectionDesignTest, PeakWithoutGainIsTheIdentity) {
    ZYQFilterSection section = makeSection(kFilterPeak, 44100, 1000, 2.0, 0.0);
    const ZYQBiquadCoefficients& c = section.designed();
    // b0 = 1 with a numerator equal to the denominator makes the transfer function exactly 1.
    EXPECT_EQ(c.b0, 1.0);
    EXPECT_EQ(c.b1, c.a1);
    EXPECT_EQ(c.b2, c.a2);
}

TEST(FilterSectionDesignTest, AllPassNumeratorEndsInExactlyOne) {
    ZYQFilterSection section = makeSection(kFilterAllPass, 44100, 1234, 0.9, 0.0);
    EXPECT_EQ(section.designed().b2, 1.0);
}

TEST(FilterSectionSettingsTest, SettersClampTheirValues) {
    ZYQFilterSection section = makeSection(kFilterPeak, 44100, 1000, 1, 0);
    section.setFrequency(30000);
    // A request above Nyquist (22050 Hz at 44100) is held below it.
    EXPECT_DOUBLE_EQ(section.frequency(), 22005.9);
    section.setFrequency(0);
    EXPECT_EQ(section.frequency(), 0.001);
    section.setQ(0);
    EXPECT_EQ(section.q(), 0.0001);
    section.setQ(5000);
    EXPECT_EQ(section.q(), 1000.0);
    section.setGain(-2000);
    EXPECT_EQ(section.gain(), -1000.0);

    // A rate of 10000 leaves the rate at 44100. The glide is 50 ms of the rate: 0.05 × 44100 =
    // 2205 samples, and 4410 at 88200.
    section.setSampleRate(10000);
    EXPECT_EQ(section.sampleRate(), 44100.0);
    EXPECT_EQ(section.glideLength(), 2205u);
    section.setSampleRate(88200);
    EXPECT_EQ(section.glideLength(), 4410u);
}

TEST(FilterSectionGlideTest, SettingTheStoredEnableStartsNoGlide) {
    ZYQFilterSection section = makeSection(kFilterPeak, 48000, 1000, 1, 6);
    // Setting the enable to its current value 1 is not a change, so nothing glides.
    section.setImmediate(false);
    section.setEnabled(1);
    EXPECT_EQ(section.glideRemaining(), 0u);
}

TEST(FilterSectionGlideTest, GlideEndsAfterFiftyMilliseconds) {
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        // 50 ms in samples: 2205 at 44100, 2400 at 48000, 4800 at 96000 and 9600 at 192000.
        const uint64_t length = static_cast<uint64_t>(0.05 * fs);
        ZYQFilterSection section = makeSection(kFilterPeak, fs, 1000, 1, 0);
        section.setImmediate(false);
        section.setGain(12.0);
        ASSERT_EQ(section.glideRemaining(), length) << fs;

        std::vector<double> x = noise(length + 1, 3);
        // length - 1 samples leave exactly one step of the glide.
        section.process(x.data(), static_cast<int32_t>(length - 1));
        EXPECT_EQ(section.glideRemaining(), 1u) << fs;
        section.process(x.data() + length - 1, 1);
        EXPECT_EQ(section.glideRemaining(), 0u) << fs;
        // One sample after the glide ends, the current coefficients equal the designed ones bit
        // for bit.
        section.process(x.data() + length, 1);
        EXPECT_EQ(std::memcmp(&section.current(), &section.designed(), sizeof(ZYQBiquadCoefficients)), 0)
            << fs;
    }
}

TEST(FilterSectionGlideTest, FactorsMoveLinearly) {
    ZYQFilterSection section = makeSection(kFilterPeak, 48000, 1000, 1, 0);
    section.setImmediate(false);
    section.setGain(12.0);
    // A peak at 0 dB has b0 = 1, as the identity test shows, so the glide starts from 1.0.
    const double startGain = 1.0;
    const double targetGain = section.designed().b0;
    std::vector<double> x(1200, 0.0);
    section.process(x.data(), 1200);  // half of the 2400 samples
    EXPECT_NEAR(section.current().b0, (startGain + targetGain) / 2, 1e-12);
}

TEST(FilterSectionGlideTest, ImmediateModeEndsARunningGlide) {
    ZYQFilterSection section = makeSection(kFilterPeak, 48000, 1000, 1, 0);
    section.setImmediate(false);
    section.setGain(-6.0);
    double x = 0.5;
    section.process(&x, 1);
    // Switching to immediate mode mid-glide drops the remaining steps, and the next sample runs on
    // the designed coefficients.
    section.setImmediate(true);
    EXPECT_EQ(section.glideRemaining(), 0u);
    section.process(&x, 1);
    EXPECT_EQ(section.current().b0, section.designed().b0);
}

TEST(FilterSectionProcessTest, IdleSectionsLeaveTheBufferUntouched) {
    // Disabled without a glide: the buffer stays and the history is forgotten, so a later
    // enable starts from silence.
    ZYQFilterSection section = makeSection(kFilterPeak, 48000, 1000, 1, 6);
    // This first block builds up history that the disable must drop.
    std::vector<double> x = noise(64, 5);
    section.process(x.data(), 64);
    section.setEnabled(0);
    std::vector<double> y = noise(64, 6);
    const std::vector<double> before = y;
    section.process(y.data(), 64);
    EXPECT_EQ(y, before);

    // Re-enabled, the section must answer an impulse exactly like one that never processed.
    section.setEnabled(1);
    ZYQFilterSection fresh = makeSection(kFilterPeak, 48000, 1000, 1, 6);
    EXPECT_EQ(impulseResponse(section, 256), impulseResponse(fresh, 256));

    // A kFilterNone section leaves the buffer as it is, even while enabled.
    ZYQFilterSection none = makeSection(kFilterNone, 48000, 1000, 1, 6);
    none.process(y.data(), 64);
    EXPECT_EQ(y, before);
}

// The straightforward per-sample recursion, as a check on the product's loop.
void plainBiquad(const ZYQBiquadCoefficients& c, std::vector<double>& x) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& sample : x) {
        double y = ((c.b1 * x1 + c.b0 * sample) + c.b2 * x2) - c.a1 * y1 - c.a2 * y2;
        // Adding and then subtracting 1e-30 rounds any result far smaller than that to exactly 0,
        // so the recursion's tail never becomes subnormal.
        y = y + 1e-30;
        y = y - 1e-30;
        x2 = x1;
        x1 = sample;
        y2 = y1;
        y1 = y;
        sample = y;
    }
}

TEST(FilterSectionProcessTest, SteadySectionIsThePlainRecursion) {
    ZYQFilterSection section = makeSection(kFilterHighShelf, 96000, 9000, 0.8, 4.5);
    std::vector<double> x = noise(1000, 9);
    std::vector<double> reference = x;
    section.process(x.data(), 1000);
    plainBiquad(section.designed(), reference);
    // The ASSERT stops the test at the first sample that differs.
    for (size_t i = 0; i < x.size(); ++i) {
        ASSERT_TRUE(sameBits(x[i], reference[i])) << "sample " << i;
    }
}

// Stereo processing must give each channel exactly what the single-channel loop gives,
// through a glide and past its end, and also when the two sections differ.
TEST(FilterSectionProcessTest, PairMatchesSingleChannelsBitForBit) {
    for (bool sameSettings : {true, false}) {
        // Each section and its Alone twin start as copies and get the same changes, so any
        // mismatch comes from the pair loop.
        ZYQFilterSection left = makeSection(kFilterPeak, 48000, 1000, 1, 3);
        ZYQFilterSection right = makeSection(kFilterPeak, 48000, 1000, 1, 3);
        ZYQFilterSection leftAlone = left;
        ZYQFilterSection rightAlone = right;
        for (ZYQFilterSection* s : {&left, &right, &leftAlone, &rightAlone}) {
            s->setImmediate(false);
            s->setGain(-7.5);
            s->setFrequency(2500);
        }
        if (!sameSettings) {
            // A different Q makes the two channels glide on different coefficients.
            right.setQ(3.0);
            rightAlone.setQ(3.0);
        }
        const std::vector<double> l = noise(3000, 11);
        const std::vector<double> r = noise(3000, 12);
        std::vector<double> lAlone = l, rAlone = r;
        std::vector<ZYQStereo> pair(l.size());
        for (size_t i = 0; i < l.size(); ++i) {
            pair[i] = stereo(l[i], r[i]);
        }
        // Blocks of 32: 3000 samples give 93 full blocks and a last one of 24. The glide at 48000
        // Hz lasts 2400 samples, so the later blocks check the steady state too.
        for (size_t start = 0; start < l.size(); start += 32) {
            ZYQFilterSection::processPair(left, right, pair.data() + start, 32 < l.size() - start ? 32 : static_cast<int32_t>(l.size() - start));
        }
        leftAlone.process(lAlone.data(), static_cast<int32_t>(lAlone.size()));
        rightAlone.process(rAlone.data(), static_cast<int32_t>(rAlone.size()));
        for (size_t i = 0; i < l.size(); ++i) {
            ASSERT_TRUE(sameBits(leftOf(pair[i]), lAlone[i])) << "left " << i << " same " << sameSettings;
            ASSERT_TRUE(sameBits(rightOf(pair[i]), rAlone[i])) << "right " << i << " same " << sameSettings;
        }
    }
}

TEST(FilterSectionProcessTest, LongSilenceLeavesNoSubnormalNumbers) {
    const unsigned int savedCsr = _mm_getcsr();
    _mm_setcsr(savedCsr & ~0x8040u);  // flush-to-zero and denormals-are-zero off
    for (int32_t type : {kFilterHighPass, kFilterPeak, kFilterLowShelf, kFilterHighShelf}) {
        ZYQFilterSection section = makeSection(type, 96000, 300, 0.7, 9);
        // 400000 samples at 96 kHz is over four seconds of decaying tail after the impulse. Every
        // sample must be normal or zero.
        const std::vector<double> y = impulseResponse(section, 400000);
        size_t subnormals = 0;
        for (double sample : y) {
            subnormals += std::fpclassify(sample) == FP_SUBNORMAL ? 1 : 0;
        }
        EXPECT_EQ(subnormals, 0u) << "type " << type;
    }
    // Reached even when an expectation fails, since EXPECT does not leave the test, so the control
    // register is always restored.
    _mm_setcsr(savedCsr);
}

}  // namespace
