// CPU time of the equaliser DSP per second of stereo audio in blocks of 256 samples, with a
// factory preset ("Default" or "Vox 1", which runs all seven filter stages), at three rates,
// saturator off and on. The "x_realtime" counter is how many times faster than real time one
// core runs it; the label names the vector unit the DSP uses (cap it with ZYQ_DSP_ISA).
// "bench_dsp --dsp-paths" lists the vector units this processor offers.
#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductTables.h"
#include "effect/dsp/DspIsa.h"
#include "effect/dsp/LumentaEffect.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBlock = 256;

void processOneSecond(benchmark::State& state) {
    const int32_t preset = static_cast<int32_t>(state.range(0));
    const double sampleRate = static_cast<double>(state.range(1));
    const bool sat = state.range(2) != 0;
    auto effect = std::make_unique<ZYQLumentaEffect>();
    double values[kParamCount];
    getFactoryPreset(preset, values, nullptr, nullptr);
    for (int32_t id = 0; id < kParamCount; ++id) {
        effect->setParameter(id, values[id]);
    }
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
    // A rate counter divides by the CPU time: seconds of audio per second of one core.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(dspIsaName(dspIsa()));
}

}  // namespace

BENCHMARK(processOneSecond)
    ->ArgNames({"preset", "rate", "sat"})
    ->ArgsProduct({{0, 1}, {44100, 48000, 96000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// "--dsp-paths" prints the vector paths this processor has, lowest first, comma-separated.
bool printDspPaths(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--dsp-paths") {
        return false;
    }
    std::string paths;
    for (ZYQDspIsa isa : {ZYQDspIsa::kSse2, ZYQDspIsa::kAvx2, ZYQDspIsa::kAvx512}) {
        if (isa <= supportedDspIsa()) {
            paths += (paths.empty() ? "" : ",") + std::string(dspIsaName(isa));
        }
    }
    std::printf("%s\n", paths.c_str());
    return true;
}

int main(int argc, char** argv) {
    if (printDspPaths(argc, argv)) {
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::AddCustomContext("dsp_isa", dspIsaName(dspIsa()));
    benchmark::AddCustomContext("dsp_isa_supported", dspIsaName(supportedDspIsa()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
