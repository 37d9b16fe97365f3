#include "host/Render.h"

#include "host/AudioFile.h"
#include "host/PluginModule.h"
#include "host/OutputValueTimer.h"
#include "host/PluginInstance.h"
#include "host/StateFile.h"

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
void runBlocks(PluginInstance& instance, const AudioBuffer& input, AudioBuffer& output, int blockFrames,
               size_t latency)
{
    OutputValueTimer timer(input.sampleRate);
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
        instance.process(inPointers.data(), outPointers.data(), static_cast<int>(count));
        if (timer.advance(static_cast<int>(count)) > 0)
            instance.deliverOutputValues();
        for (size_t ch = 0; ch < kOutputChannels; ++ch) {
            for (size_t i = 0; i < count; ++i) {
                size_t frame = start + i;
                if (frame >= latency)
                    output.channels[ch][frame - latency] = static_cast<double>(outBlock[ch][i]);
            }
        }
    }
}

bool saveState(PluginInstance& instance, const std::string& path, std::string& error)
{
    PlistNode saved;
    if (instance.classInfo().SaveState(saved.node) != kAudioUnitNoErr || !saved.node) {
        error = "the plug-in gave no state to save";
        return false;
    }
    return writeStateFile(path, saved.node, error);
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
    // A state file that cannot be read stops the render before anything is loaded.
    PlistNode stateIn;
    if (!options.stateIn.empty() && !readStateFile(options.stateIn, stateIn.node, error))
        return false;
    std::unique_ptr<PluginModule> module = PluginModule::load(options.bundle, error);
    if (!module)
        return false;
    // The SDK's host application object is not reference counted: it lives on the stack.
    Vst::HostApplication hostApplication;
    PluginInstance instance(module->factory(), &hostApplication);
    if (!instance.create(error))
        return false;
    SessionSetup setup;
    setup.sampleRate = input.sampleRate;
    setup.inputChannels = input.channelCount();
    setup.outputChannels = kOutputChannels;
    setup.maxBlockFrames = options.blockFrames;
    setup.doublePrecision = options.doublePrecision;
    if (!instance.start(setup, error))
        return false;
    if (stateIn.node && !restoreStateFrom(instance.classInfo(), options.stateIn, stateIn.node, error))
        return false;

    for (const auto& parameter : options.parameters)
        instance.setParameter(parameter.first, parameter.second);
    if (options.bypass)
        instance.setParameter(kBypassId, 1.0);

    AudioBuffer output;
    output.sampleRate = input.sampleRate;
    output.channels.assign(kOutputChannels, std::vector<double>(input.frameCount(), 0.0));
    size_t latency = instance.latencySamples();
    if (options.doublePrecision)
        runBlocks<double>(instance, input, output, options.blockFrames, latency);
    else
        runBlocks<float>(instance, input, output, options.blockFrames, latency);
    instance.stop();
    if (!options.stateOut.empty() && !saveState(instance, options.stateOut, error))
        return false;

    summary.latencySamples = static_cast<unsigned>(latency);
    summary.sampleRate = input.sampleRate;
    summary.blocks = instance.blockCount();
    summary.meter = 0.0;
    instance.outputValue(kMeterId, summary.meter);
    return writeAudioFile(options.outputPath, output, options.doublePrecision, error);
}

}  // namespace ZYQsonics::Host
