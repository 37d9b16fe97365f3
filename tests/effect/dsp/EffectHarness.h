// Drives a ZYQLumentaEffect with whole signals in host-sized blocks.
#pragma once

#include "effect/tables/ParameterIds.h"
#include "effect/dsp/LumentaEffect.h"

#include <memory>
#include <utility>
#include <vector>

struct StereoSignal {
    std::vector<double> left;
    std::vector<double> right;

    explicit StereoSignal(size_t length = 0) : left(length, 0.0), right(length, 0.0) {}
    size_t size() const { return left.size(); }
};

using ParameterList = std::vector<std::pair<int32_t, double>>;

// Every band off, the saturator off, the output level at 0 dB.
inline ParameterList bandsOff() {
    return {{kHpf, 0.0}, {kLf, 0.0}, {kMf, 0.0}, {kHf, 0.0}, {kSat, 0.0}, {kOutput, 0.5}};
}

// Settings take effect at once: the sample rate comes last and resets the effect.
inline std::unique_ptr<ZYQLumentaEffect> makeEffect(double sampleRate, const ParameterList& parameters = {}) {
    auto effect = std::make_unique<ZYQLumentaEffect>();
    for (const auto& [id, value] : parameters) {
        effect->setParameter(id, value);
    }
    effect->setSampleRate(sampleRate);
    return effect;
}

enum class Path { Process, Bypass };

inline StereoSignal run64(ZYQLumentaEffect& effect, const StereoSignal& input, int32_t block = 256,
                          Path path = Path::Process) {
    StereoSignal output(input.size());
    StereoSignal scratch = input;
    for (size_t start = 0; start < input.size(); start += static_cast<size_t>(block)) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(block), input.size() - start));
        double* in[kMaxChannels] = {scratch.left.data() + start, scratch.right.data() + start};
        double* out[kMaxChannels] = {output.left.data() + start, output.right.data() + start};
        if (path == Path::Process) {
            effect.process64(in, out, n);
        } else {
            effect.bypass64(in, out, n);
        }
    }
    return output;
}

inline StereoSignal impulse(size_t length, size_t at, double amplitude) {
    StereoSignal signal(length);
    signal.left[at] = amplitude;
    signal.right[at] = amplitude;
    return signal;
}

inline size_t loudestSample(const std::vector<double>& x) {
    size_t best = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        if (std::abs(x[i]) > std::abs(x[best])) {
            best = i;
        }
    }
    return best;
}
