// The whole plug-in through lumenta-host's render path: a 60 s stereo file at 48 kHz, loaded,
// processed in 512-frame blocks and written back, with the equaliser at its defaults and with
// the saturator on.
#include "host/AudioFile.h"
#include "host/Render.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

using namespace ZYQsonics::Host;

namespace {

const std::string& inputFile()
{
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() / "lumenta-bench-60s.wav").string();
        AudioBuffer buffer;
        buffer.sampleRate = 48000.0;
        const size_t frames = 60 * 48000;
        buffer.channels.assign(2, std::vector<double>(frames));
        for (size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / buffer.sampleRate;
            buffer.channels[0][i] = 0.4 * std::sin(2 * M_PI * 110 * t) + 0.2 * std::sin(2 * M_PI * 3000 * t);
            buffer.channels[1][i] = 0.4 * std::sin(2 * M_PI * 165 * t) + 0.2 * std::sin(2 * M_PI * 5000 * t);
        }
        std::string error;
        writeAudioFile(file, buffer, false, error);
        return file;
    }();
    return path;
}

void renderSixtySeconds(benchmark::State& state)
{
    RenderOptions options;
    options.bundle = ZYQ_BUNDLE_PATH;
    options.inputPath = inputFile();
    options.outputPath = (std::filesystem::temp_directory_path() / "lumenta-bench-out.wav").string();
    if (state.range(0) != 0)
        options.parameters = {{7, 1.0}};
    for (auto _ : state) {
        RenderSummary summary;
        std::string error;
        if (!render(options, summary, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["realtime_factor"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(renderSixtySeconds)->Arg(0)->Arg(1)->ArgName("sat")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
