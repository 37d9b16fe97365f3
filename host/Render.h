// Host: renders an audio file through the plug-in's processor.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ZYQsonics::Host {

struct RenderOptions {
    std::string bundle;
    std::string inputPath;
    std::string outputPath;
    std::vector<std::pair<unsigned, double>> parameters;  // id, normalised value: host automation before the first block
    bool bypass = false;
    int blockFrames = 512;
    bool doublePrecision = false;
    std::string stateIn;   // class-info dictionary restored before the first block
    std::string stateOut;  // class-info dictionary saved after the last block
};

struct RenderSummary {
    unsigned latencySamples = 0;
    double meter = 0.0;
    double sampleRate = 0.0;
    int blocks = 0;
    size_t framesRead = 0;     // input frames processed
    size_t framesMissing = 0;  // frames the input's header announces beyond those it holds
    int stopSignal = 0;        // SIGINT, SIGTERM or SIGHUP that stopped the render
};

// Processor and controller run together as the Audio Unit wrapper runs them. Every --param id
// must be a writable parameter of the plug-in. A WAV file that holds less than its header says
// is processed as far as it goes (framesMissing tells how much is not there).
// The output has the input's length: the plug-in's latency is compensated by running that many
// frames of silence after the input and dropping as many frames from the start of the output.
// SIGINT, SIGTERM or SIGHUP while it runs stops it between blocks or in its wait for input:
// false, with stopSignal set, OUT as it was and no temporary file left; a second signal ends
// the process at once, its temporary file removed first.
bool render(const RenderOptions& options, RenderSummary& summary, std::string& error);

}  // namespace ZYQsonics::Host
