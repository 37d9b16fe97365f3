// Drives a ZYQLumentaEffect with whole signals in host-sized blocks.
#pragma once

#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductTables.h"
#include "effect/dsp/LumentaEffect.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

// size reports the left channel, so any code that resizes one channel must keep both the same
// length.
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
    // Parameters are applied in list order, so a later entry for the same id wins.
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
    // process64 takes non-const input pointers, so the input is copied into a scratch signal the
    // effect may write to.
    StereoSignal scratch = input;
    // The last block can be shorter: 1000 samples in blocks of 256 run as 256, 256, 256 and 232.
    for (size_t start = 0; start < input.size(); start += static_cast<size_t>(block)) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(block), input.size() - start));
        // Entries past the first two are zero-initialised, so any further channels are null.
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

// Independent uniform noise in each channel, from -amplitude to amplitude.
inline StereoSignal noise(size_t length, double amplitude, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> distribution(-amplitude, amplitude);
    StereoSignal signal(length);
    for (size_t i = 0; i < length; ++i) {
        // Left and right draw alternately from one generator, so a seed always gives the same
        // signal and the two channels differ.
        signal.left[i] = distribution(generator);
        signal.right[i] = distribution(generator);
    }
    return signal;
}

inline StereoSignal impulse(size_t length, size_t at, double amplitude) {
    // at must be below length.
    StereoSignal signal(length);
    signal.left[at] = amplitude;
    signal.right[at] = amplitude;
    return signal;
}

inline size_t loudestSample(const std::vector<double>& x) {
    // Ties keep the earlier sample, and an empty signal gives 0.
    size_t best = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        if (std::abs(x[i]) > std::abs(x[best])) {
            best = i;
        }
    }
    return best;
}

// Factory preset index with the saturator switched as given.
inline ParameterList factoryPreset(int32_t index, bool sat) {
    double values[kParamCount];
    // The two trailing outputs are passed as null; only the values are used.
    getFactoryPreset(index, values, nullptr, nullptr);
    ParameterList parameters;
    for (int32_t id = 0; id < kParamCount; ++id) {
        parameters.push_back({id, values[id]});
    }
    // Appended after the preset's own kSat value, so makeEffect applies it last and it overrides
    // the preset.
    parameters.push_back({kSat, sat ? 1.0 : 0.0});
    return parameters;
}

// Runs the signal in blocks of 256 through process32 (the samples rounded to floats) or
// process64, in stereo or with one channel (only the left input and output).
struct Layout {
    bool wide;  // 64-bit samples
    bool mono;
};

inline StereoSignal render(ZYQLumentaEffect& effect, const StereoSignal& input, Layout layout) {
    const size_t length = input.size();
    StereoSignal output(length);
    // The float path rounds the signal to float here, once, before any processing.
    std::vector<float> inLeft(input.left.begin(), input.left.end());
    std::vector<float> inRight(input.right.begin(), input.right.end());
    std::vector<float> outLeft(length), outRight(length);
    StereoSignal scratch = input;
    for (size_t start = 0; start < length; start += 256) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(256, length - start));
        if (layout.wide) {
            // In mono the second pointers are null, so only the left channel goes through the
            // effect.
            double* in[kMaxChannels] = {scratch.left.data() + start, layout.mono ? nullptr : scratch.right.data() + start};
            double* out[kMaxChannels] = {output.left.data() + start, layout.mono ? nullptr : output.right.data() + start};
            effect.process64(in, out, n);
        } else {
            float* in[kMaxChannels] = {inLeft.data() + start, layout.mono ? nullptr : inRight.data() + start};
            float* out[kMaxChannels] = {outLeft.data() + start, layout.mono ? nullptr : outRight.data() + start};
            effect.process32(in, out, n);
        }
    }
    // Float results are widened back into the double output.
    if (!layout.wide) {
        output.left.assign(outLeft.begin(), outLeft.end());
        output.right.assign(outRight.begin(), outRight.end());
    }
    if (layout.mono) {
        // The mono result is copied to the right channel so callers can compare both channels as
        // usual.
        output.right = output.left;
    }
    return output;
}

// FNV-1a over the bits of both channels.
inline uint64_t fingerprint(const StereoSignal& signal) {
    // Hashes each double's stored bytes, so the result depends on exact bits; 0.0 and -0.0 hash
    // differently.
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
