// The whole plug-in through lumenta-host's render path: a 60 s stereo file at 48 kHz, loaded,
// processed in 512-frame blocks and written back, with the equaliser at its defaults and with
// the saturator on. The plug-in keeps its preferences and user presets under the home folder, so
// the program runs with a temporary home of its own and leaves the user's untouched.
#include "host/AudioFile.h"
#include "host/Render.h"
#include "platform/TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace ZYQsonics::Host;

namespace {

// The temporary home; the audio files live in it too.
ZYQsonics::TemporaryFolder* gHome = nullptr;

const std::string& inputFile()
{
    static const std::string path = [] {
        std::string file = *gHome / "bench-60s.wav";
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
    options.outputPath = *gHome / "bench-out.wav";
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

int main(int argc, char** argv)
{
    ZYQsonics::TemporaryFolder home;
    if (home.path().empty()) {
        std::fprintf(stderr, "bench_host_render: no temporary folder for the home\n");
        return 1;
    }
    gHome = &home;
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
