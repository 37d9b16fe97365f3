// CPU time of the equaliser DSP per second of stereo audio in blocks of 256 samples.
// The "x_realtime" counter is how many times faster than real time one core runs it.
#include "effect/tables/ParameterIds.h"
#include "effect/dsp/LumentaEffect.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t kBlock = 256;

void processOneSecond(benchmark::State& state) {
    const double sampleRate = static_cast<double>(state.range(0));
    const bool sat = state.range(1) != 0;
    auto effect = std::make_unique<ZYQLumentaEffect>();
    effect->setParameter(kSat, sat ? 1.0 : 0.0);
    effect->setSampleRate(sampleRate);

    const int32_t frames = static_cast<int32_t>(sampleRate);
    std::vector<float> left(frames), right(frames), outLeft(frames), outRight(frames);
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (int32_t i = 0; i < frames; ++i) {
        left[i] = noise(generator);
        right[i] = noise(generator);
    }

    for (auto _ : state) {
        for (int32_t start = 0; start + kBlock <= frames; start += kBlock) {
            float* in[kMaxChannels] = {left.data() + start, right.data() + start};
            float* out[kMaxChannels] = {outLeft.data() + start, outRight.data() + start};
            effect->process32(in, out, kBlock);
        }
        benchmark::DoNotOptimize(outLeft.data());
        benchmark::ClobberMemory();
    }
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(processOneSecond)
    ->ArgNames({"rate", "sat"})
    ->ArgsProduct({{44100, 48000, 96000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
