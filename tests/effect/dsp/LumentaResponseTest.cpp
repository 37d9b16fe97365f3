// The whole equaliser against its transfer function computed from the design formulas: an
// impulse goes in, DFT bins of the output are compared with the product of the stage responses,
// the up-sampling kernel's response (while oversampling) and the latency.
#include "tests/effect/dsp/EffectHarness.h"
#include "tests/effect/dsp/ResponseFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

namespace {

using formulas::Biquad;
using formulas::design;

struct Setting {
    const char* name;
    ParameterList parameters;
    // The stages the setting asks for, at processing rate P.
    std::vector<Biquad> (*stages)(double P);
};

double gainQ(double decibels) {
    return std::pow(std::pow(10.0, std::fabs(decibels) * 0.05), 0.35);
}

// "Vox 1": low cut 100 Hz, low band 110 Hz +3 dB with Hi-Q, mid 5136 Hz Q 4 -9 dB with auto Q,
// high band 5 kHz +3 dB with Hi-Q.
std::vector<Biquad> vox1Stages(double P) {
    const double lf = 3.0, mf = -9.0, hf = 3.0;
    const double midFrequency = 10 * (0.64 * 420 + 0.36 * 680);
    return {
        design(4, P, 84, 0.2, lf),
        design(4, P, 548, 0.42, -0.35 * lf),
        design(4, P, 6.4, 0.4, 0.68 * lf),
        design(4, P, midFrequency, 4.0 * gainQ(mf) / 4.489848193237492, mf),
        design(4, P, 14800, 0.1926 * gainQ(hf) / 2.244924096618746, hf),
        design(4, P, 824, 0.5, -2.18 * 0.17 * std::pow(hf, 0.7)),
        design(1, P, 100 * 0.6 * 1.8, 0.728313, 0),
    };
}

// Low band at 220 Hz (a true low shelf and a 2.3 Hz high-pass), -6 dB; mid at 150 Hz without
// auto Q, +4.5 dB; high band at 15.6 kHz, -4 dB, without its Hi-Q stage.
std::vector<Biquad> shelfStages(double P) {
    const double lf = -6.0, mf = 4.5, hf = -4.0;
    return {
        design(3, P, 454, 0.57, lf),
        design(1, P, 2.3, 0.45, 0),
        design(4, P, 150, 0.5 * 1.4, mf),
        design(4, P, 20600, 0.396 * gainQ(hf) / 2.244924096618746, hf),
    };
}

const Setting kSettings[] = {
    {"Vox 1",
     {{kHpf, 1.0}, {kHpfFreq, 0.5}, {kLfFreq, 0.66}, {kLfGain, 0.575}, {kMfFreq, 109.0 / 150.0},
      {kMfQ, 1.0}, {kMfGain, 0.275}, {kHfFreq, 0.0}, {kHfGain, 0.575}},
     vox1Stages},
    {"Shelves",
     {{kLfFreq, 1.0}, {kLfGain, 0.35}, {kMfFreq, 1.0 / 3.0}, {kMfTimes10, 0.0}, {kMfQ, 0.5},
      {kMfAutoQ, 0.0}, {kMfGain, 0.6125}, {kHfFreq, 1.0}, {kHfGain, 0.4}, {kHfHiQ, 0.0}},
     shelfStages},
};

std::complex<double> expectedResponse(const Setting& setting, double fs, double omega) {
    const bool oversampling = fs < 64000;
    const double P = oversampling ? 2 * fs : fs;
    const int lookAheadLength = static_cast<int>(fs / 1500) | 1;
    const double D = (lookAheadLength - 1) / 2;
    const std::vector<Biquad> stages = setting.stages(P);
    auto filters = [&](double w) {
        std::complex<double> product = 1.0;
        for (const Biquad& stage : stages) {
            product *= formulas::response(stage, w);
        }
        return product;
    };
    const std::complex<double> lookAhead = std::polar(1.0, -omega * D);
    if (!oversampling) {
        return lookAhead * std::polar(1.0, -omega * 32) * filters(omega);
    }
    // Zero-stuffing, the kernel, the filters at twice the rate, then every second sample: the
    // base band and its image fold back together.
    static const std::vector<double> kernel = formulas::halfBandKernel();
    std::complex<double> sum = 0.0;
    for (int image = 0; image < 2; ++image) {
        const double w = (omega + 2 * formulas::kPi * image) / 2;
        sum += filters(w) * formulas::kernelResponse(kernel, w) * std::polar(1.0, -w);
    }
    return lookAhead * 0.5 * sum;
}

TEST(LumentaResponseTest, ImpulseResponseMatchesTheStageFormulas) {
    const struct {
        double fs;
        int log2Length;
        const Setting* setting;
    } cases[] = {
        {44100, 16, &kSettings[0]}, {48000, 16, &kSettings[0]}, {96000, 17, &kSettings[0]},
        {192000, 18, &kSettings[0]}, {48000, 18, &kSettings[1]}, {96000, 19, &kSettings[1]},
    };
    for (const auto& c : cases) {
        auto effect = makeEffect(c.fs, c.setting->parameters);
        const size_t length = size_t{1} << c.log2Length;
        const StereoSignal output = run64(*effect, impulse(length, 0, 1.0));
        for (double hertz : {20.0, 63.0, 150.0, 700.0, 2500.0, 6000.0, 12000.0, 18000.0}) {
            const double bin = std::round(hertz * static_cast<double>(length) / c.fs);
            const double omega = 2 * formulas::kPi * bin / static_cast<double>(length);
            const std::complex<double> want = expectedResponse(*c.setting, c.fs, omega);
            for (const std::vector<double>* channel : {&output.left, &output.right}) {
                const std::complex<double> got = formulas::dft(*channel, omega);
                EXPECT_LT(std::abs(got - want), 1e-8 * std::max(1.0, std::abs(want)))
                    << c.setting->name << " at " << c.fs << " Hz, " << hertz << " Hz: got " << got
                    << " want " << want;
            }
        }
    }
}

}  // namespace
