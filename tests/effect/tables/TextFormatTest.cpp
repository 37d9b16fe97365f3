/*
 * Pins the text helpers used to display parameters: fixed-point float text with a chosen number of
 * decimals and an out-of-range marker, gain as decibels, frequency with decimals and unit chosen
 * by size, and linear reading of a seven-point table. Each case writes into a small zeroed buffer
 * and compares the C string.
 */
#include "effect/tables/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Zero-filled, so the result reads as a string even if nothing is written.
std::string textOf(int32_t decimals, float value) {
    char out[16] = {};
    floatToText(decimals, out, value);
    return out;
}

struct FloatTextCase {
    int32_t decimals;
    float value;
    const char* expected;
};

// Halves round away from zero (0.5 gives 1, -0.5 gives -1). Values whose text would not fit, such
// as 1e8 or -1e7, give Huge!, while values that still fit drop fraction digits instead, down to a
// bare trailing point.
TEST(FloatToTextTest, WritesFixedPointTexts) {
    const FloatTextCase cases[] = {
        {2, -3.5f, "-3.50"},
        {0, 65.5f, "66"},
        {2, 1.2345f, "1.23"},
        {1, 0.0f, "0.0"},
        {0, 0.5f, "1"},
        {0, -0.5f, "-1"},
        {1, 0.04f, "0.0"},
        {1, 6.0f, "6.0"},
        {2, 1.237f, "1.24"},     // a fraction of 0.7 at the last digit rounds up
        {2, 1.2345e-3f, "0.00"},
        {0, 1234567.0f, "1234567."},  // full: no fraction and no cut
        {3, 123456.0f, "123456.0"},  // one fraction digit fits: nothing cut
        {2, 12345.678f, "12345.68"},
        {2, 1e8f, "Huge!"},
        {2, -1e7f, "Huge!"},
        {0, -9999999.0f, "-9999999."},
        {1, -0.25f, "-0.3"},  // a half away from zero rounds outward
    };
    for (const FloatTextCase& c : cases) {
        EXPECT_EQ(textOf(c.decimals, c.value), c.expected) << c.decimals << " decimals, " << c.value;
    }
}

// NaN and both infinities take the same Huge! result as finite values too large to show.
TEST(FloatToTextTest, NonFiniteValuesAreOutOfRange) {
    EXPECT_EQ(textOf(2, std::numeric_limits<float>::quiet_NaN()), "Huge!");
    EXPECT_EQ(textOf(2, std::numeric_limits<float>::infinity()), "Huge!");
    EXPECT_EQ(textOf(2, -std::numeric_limits<float>::infinity()), "Huge!");
}

// One decimal at 6 dB per doubling: 2.0 gives 6.0 and 0.5 gives -6.0. The 20.0 case holds only if
// a doubling counts as exactly 6 dB, since 20*log10(2^(20/6)) is about 20.07 and would print 20.1.
// Zero and negative gains give -oo.
TEST(GainToDecibelTextTest, WritesLevelOfGain) {
    const struct {
        float gain;
        const char* expected;
    } cases[] = {
        {0.0f, "-oo"},
        {-1.0f, "-oo"},
        {2.0f, "6.0"},
        {1.0f, "0.0"},
        {0.5f, "-6.0"},
        {static_cast<float>(std::pow(2.0, -3.5 / 6.0)), "-3.5"},
        {static_cast<float>(std::pow(2.0, 20.0 / 6.0)), "20.0"},
    };
    for (const auto& c : cases) {
        char out[16] = {};
        gainToDecibelText(1, out, c.gain);
        EXPECT_STREQ(out, c.expected) << "gain " << c.gain;
    }
}

// Decimals fall as the value grows (0.1 gets three, 0.5 two, 2.5 one, 20 none); from the kHz range
// on, the value is shown divided by 1000, and 9999 Hz rounds to 10.00kHz while 10000 Hz switches
// to one decimal.
TEST(FormatFrequencyTest, ChoosesDecimalsAndUnitByRange) {
    const struct {
        double hertz;
        const char* expected;
    } cases[] = {
        {0.1, "0.100Hz"}, {0.5, "0.50Hz"}, {2.5, "2.5Hz"},     {20.0, "20Hz"},
        {998.08, "998Hz"}, {2600.0, "2.60kHz"}, {9990.0, "9.99kHz"}, {9999.0, "10.00kHz"},
        {10000.0, "10.0kHz"},
    };
    for (const auto& c : cases) {
        char out[16] = {};
        formatFrequency(out, c.hertz);
        EXPECT_STREQ(out, c.expected) << c.hertz << " Hz";
    }
}

// The seven points sit evenly over 0..1, one every 1/6. 1/12 lies halfway between 50 and 80 and
// gives 65; 0.999*6 = 5.994 lies 0.994 of the way from 680 to 1000 and gives 998.08. Values
// outside 0..1 clamp to the ends, and NaN gives the first point.
TEST(InterpolateTableTest, FollowsTheMidTable) {
    const double mid[7] = {50, 80, 150, 260, 420, 680, 1000};
    const struct {
        double value;
        double expected;
    } cases[] = {
        {0.0, 50.0}, {1.0 / 12.0, 65.0}, {0.5, 260.0}, {0.999, 998.08},
        {1.0, 1000.0}, {1.5, 1000.0}, {-1.0, 50.0}, {std::nan(""), 50.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(interpolateTable(mid, c.value), c.expected, 1e-9) << "value " << c.value;
    }
    // Each breakpoint k/6 must return its own table value, so the segment boundaries are not off
    // by one.
    for (int k = 0; k <= 6; ++k) {
        EXPECT_DOUBLE_EQ(interpolateTable(mid, k / 6.0), mid[k]) << "point " << k;
    }
}

}  // namespace
