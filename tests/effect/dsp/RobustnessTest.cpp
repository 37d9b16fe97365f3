// The whole effect under signals a host should never send but sometimes does: NaN and infinite
// samples, and finite values so large that the filters overflow.
#include "tests/effect/dsp/EffectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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
