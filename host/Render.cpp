#include "host/Render.h"

#include "host/AudioFile.h"
#include "host/PluginModule.h"
#include "host/ProcessorSession.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <algorithm>

using namespace Steinberg;

namespace ZYQsonics::Host {

namespace {

constexpr Vst::ParamID kBypassId = 50;
constexpr Vst::ParamID kMeterId = 41;
constexpr int kOutputChannels = 2;

// Feeds the whole input (followed by latency frames of silence) through the session in blocks.
template <typename Sample>
void runBlocks(ProcessorSession& session, const AudioBuffer& input, AudioBuffer& output, int blockFrames,
               size_t latency)
{
    const size_t inChannels = static_cast<size_t>(input.channelCount());
    const size_t frames = input.frameCount();
    std::vector<std::vector<Sample>> inBlock(inChannels, std::vector<Sample>(static_cast<size_t>(blockFrames)));
    std::vector<std::vector<Sample>> outBlock(kOutputChannels, std::vector<Sample>(static_cast<size_t>(blockFrames)));
    std::vector<void*> inPointers, outPointers;
    for (auto& channel : inBlock)
        inPointers.push_back(channel.data());
    for (auto& channel : outBlock)
        outPointers.push_back(channel.data());

    const size_t total = frames + latency;
    for (size_t start = 0; start < total; start += static_cast<size_t>(blockFrames)) {
        size_t count = std::min(static_cast<size_t>(blockFrames), total - start);
        for (size_t ch = 0; ch < inChannels; ++ch) {
            for (size_t i = 0; i < count; ++i) {
                size_t frame = start + i;
                inBlock[ch][i] = frame < frames ? static_cast<Sample>(input.channels[ch][frame]) : Sample(0);
            }
        }
        session.process(inPointers.data(), outPointers.data(), static_cast<int>(count));
        for (size_t ch = 0; ch < kOutputChannels; ++ch) {
            for (size_t i = 0; i < count; ++i) {
                size_t frame = start + i;
                if (frame >= latency)
                    output.channels[ch][frame - latency] = static_cast<double>(outBlock[ch][i]);
            }
        }
    }
}

}  // namespace

bool render(const RenderOptions& options, RenderSummary& summary, std::string& error)
{
    AudioBuffer input;
    if (!readAudioFile(options.inputPath, input, error))
        return false;
    if (input.channelCount() > 2) {
        error = "\"" + options.inputPath + "\" has " + std::to_string(input.channelCount()) +
                " channels; mono or stereo input is supported";
        return false;
    }
    std::unique_ptr<PluginModule> module = PluginModule::load(options.bundle, error);
    if (!module)
        return false;
    IPtr<Vst::HostApplication> hostApplication = owned(new Vst::HostApplication());
    ProcessorSession session(module->factory(), hostApplication);
    if (!session.create(error))
        return false;
    SessionSetup setup;
    setup.sampleRate = input.sampleRate;
    setup.inputChannels = input.channelCount();
    setup.outputChannels = kOutputChannels;
    setup.maxBlockFrames = options.blockFrames;
    setup.doublePrecision = options.doublePrecision;
    if (!session.start(setup, error))
        return false;

    for (const auto& parameter : options.parameters)
        session.queueParameter(parameter.first, parameter.second);
    if (options.bypass)
        session.queueParameter(kBypassId, 1.0);

    AudioBuffer output;
    output.sampleRate = input.sampleRate;
    output.channels.assign(kOutputChannels, std::vector<double>(input.frameCount(), 0.0));
    size_t latency = session.latencySamples();
    if (options.doublePrecision)
        runBlocks<double>(session, input, output, options.blockFrames, latency);
    else
        runBlocks<float>(session, input, output, options.blockFrames, latency);
    session.stop();

    summary.latencySamples = static_cast<unsigned>(latency);
    summary.sampleRate = input.sampleRate;
    summary.blocks = session.blockCount();
    summary.meter = 0.0;
    session.outputValue(kMeterId, summary.meter);
    return writeAudioFile(options.outputPath, output, options.doublePrecision, error);
}

}  // namespace ZYQsonics::Host
