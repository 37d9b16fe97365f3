/*
 * Renders an audio file through a plug-in. render() sets up interrupt-signal handling around
 * renderFile(). renderFile() checks the input and the state files before loading the bundle, then
 * creates and starts the instance, restores state, and applies parameters and bypass. It streams
 * every block, stops the instance, saves state, fills the summary and finally commits the output.
 * streamBlocks converts the reader's interleaved doubles to per-channel samples and back, and
 * compensates the plug-in's latency with trailing silence and dropped leading frames. Signals are
 * checked between blocks and again after streaming, so an interrupted render reports the signal
 * rather than a write error.
 */
#include "host/Render.h"

#include "host/AudioFile.h"
#include "host/InterruptSignals.h"
#include "host/PluginModule.h"
#include "host/OutputValueTimer.h"
#include "host/PluginInstance.h"
#include "host/StateFile.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <algorithm>

using namespace Steinberg;

namespace ZYQsonics::Host {

namespace {

// The output is always written with kOutputChannels channels, whatever the input has.
constexpr Vst::ParamID kBypassId = 50;
constexpr Vst::ParamID kMeterId = 41;
constexpr int kOutputChannels = 2;

// Streams the input (followed by latency frames of silence) through the instance block by
// block and writes the output without its first latency frames, so it lines up with the input.
template <typename Sample>
bool streamBlocks(PluginInstance& instance, AudioFileReader& reader, AudioFileWriter& writer, int blockFrames,
                  size_t latency, size_t& framesRead)
{
    // Paced by the file's sample rate; each time advance reports a positive count, the instance
    // delivers its output values.
    OutputValueTimer timer(reader.sampleRate());
    const size_t inChannels = static_cast<size_t>(reader.channelCount());
    const size_t block = static_cast<size_t>(blockFrames);
    // All buffers are allocated once, sized for a full block, before the loop.
    std::vector<double> inFrames(block * inChannels);
    std::vector<double> outFrames(block * kOutputChannels);
    std::vector<std::vector<Sample>> inBlock(inChannels, std::vector<Sample>(block));
    std::vector<std::vector<Sample>> outBlock(kOutputChannels, std::vector<Sample>(block));
    std::vector<void*> inPointers, outPointers;
    for (auto& channel : inBlock)
        inPointers.push_back(channel.data());
    for (auto& channel : outBlock)
        outPointers.push_back(channel.data());

    // Example: latency 300, block 512, a 1000-frame input. The first block drops 300 of its 512
    // output frames and writes 212. The next writes 488. Then 300 frames of silence write 300, for
    // 1000 frames in all, and the following pass returns true.
    size_t silenceLeft = latency;
    size_t skipLeft = latency;
    bool inputDone = false;
    for (;;) {
        // Checked before each block, so an interrupt stops the render between blocks.
        if (InterruptSignals::received() != 0)
            return false;
        // Once the reader has returned 0 it is not read again.
        size_t count = inputDone ? 0 : reader.read(inFrames.data(), block);
        framesRead += count;
        if (count == 0) {
            inputDone = true;
            count = std::min(block, silenceLeft);
            if (count == 0)
                return true;
            silenceLeft -= count;
            // The whole buffer is zeroed, but only count frames are copied below.
            std::fill(inFrames.begin(), inFrames.end(), 0.0);
        }
        for (size_t i = 0; i < count; ++i)
            for (size_t ch = 0; ch < inChannels; ++ch)
                inBlock[ch][i] = static_cast<Sample>(inFrames[i * inChannels + ch]);
        // The frame count passed in never exceeds blockFrames, which was given to the instance as
        // its maximum.
        instance.process(inPointers.data(), outPointers.data(), static_cast<int>(count));
        if (timer.advance(static_cast<int>(count)) > 0)
            instance.deliverOutputValues();
        // When the latency exceeds a block, the skip spans several blocks and writes zero frames
        // until it runs out.
        const size_t skip = std::min(skipLeft, count);
        skipLeft -= skip;
        for (size_t i = skip; i < count; ++i)
            for (size_t ch = 0; ch < kOutputChannels; ++ch)
                outFrames[(i - skip) * kOutputChannels + ch] = static_cast<double>(outBlock[ch][i]);
        // A failed write ends streaming with false, which renderFile reports as an output it
        // cannot write.
        if (!writer.write(outFrames.data(), count - skip))
            return false;
    }
}

// Every id is checked before any parameter is set, so a bad id fails the render before any
// parameter is touched.
bool checkParameters(const PluginInstance& instance, const RenderOptions& options, std::string& error)
{
    for (const auto& parameter : options.parameters) {
        if (!instance.isWritableParameter(parameter.first)) {
            error = "--param " + std::to_string(parameter.first) + ": the plug-in has no writable parameter with id " +
                    std::to_string(parameter.first);
            return false;
        }
    }
    return true;
}

bool renderFile(const RenderOptions& options, RenderSummary& summary, std::string& error)
{
    AudioFileReader reader;
    if (!reader.open(options.inputPath, error))
        return false;
    // Inputs with more than two channels are refused before anything else is done.
    if (reader.channelCount() > 2) {
        error = "\"" + options.inputPath + "\" has " + std::to_string(reader.channelCount()) +
                " channels; mono or stereo input is supported";
        return false;
    }
    // A state file that cannot be read or written stops the render before anything is loaded.
    PlistNode stateIn;
    // Both state files are checked before the bundle is loaded, so a bad path fails early.
    if (!options.stateIn.empty() && !readStateFile(options.stateIn, stateIn.node, error))
        return false;
    if (!options.stateOut.empty() && !checkStateFileDestination(options.stateOut, error))
        return false;
    std::unique_ptr<PluginModule> module = PluginModule::load(options.bundle, error);
    if (!module)
        return false;
    // The SDK's host application object is not reference counted: it lives on the stack.
    Vst::HostApplication hostApplication;
    // hostApplication is declared before instance, so it is destroyed after it and outlives every
    // use the instance makes of it.
    PluginInstance instance(module->factory(), &hostApplication);
    if (!instance.create(error) || !checkParameters(instance, options, error))
        return false;
    SessionSetup setup;
    setup.sampleRate = reader.sampleRate();
    setup.inputChannels = reader.channelCount();
    setup.outputChannels = kOutputChannels;
    setup.maxBlockFrames = options.blockFrames;
    setup.doublePrecision = options.doublePrecision;
    if (!instance.start(setup, error))
        return false;
    // State is restored after start and before the parameters, so --param values override the
    // restored ones.
    if (stateIn.node && !restoreStateFrom(instance.classInfo(), options.stateIn, stateIn.node, error))
        return false;

    for (const auto& parameter : options.parameters)
        instance.setParameter(parameter.first, parameter.second);
    // Applied after the --param values, so bypass wins even if a --param sets the same id.
    if (options.bypass)
        instance.setParameter(kBypassId, 1.0);

    AudioFileWriter writer;
    // The writer is opened only once the instance is ready, with the precision the processor runs
    // at.
    if (!writer.open(options.outputPath, reader.sampleRate(), kOutputChannels, options.doublePrecision, error))
        return false;
    // Read after start, state restore and parameters, once the processor is set up.
    const size_t latency = instance.latencySamples();
    size_t framesRead = 0;
    const bool streamed =
        options.doublePrecision
            ? streamBlocks<double>(instance, reader, writer, options.blockFrames, latency, framesRead)
            : streamBlocks<float>(instance, reader, writer, options.blockFrames, latency, framesRead);
    // The instance is stopped on every path out of streaming, before any result is looked at.
    instance.stop();
    // An interrupt takes precedence over the write error, so render() can report the signal
    // instead.
    if (InterruptSignals::received() != 0)
        return false;
    if (!streamed) {
        error = "cannot write \"" + options.outputPath + "\"";
        return false;
    }
    if (!options.stateOut.empty() && !saveStateTo(instance.classInfo(), options.stateOut, error))
        return false;

    summary.latencySamples = static_cast<unsigned>(latency);
    summary.sampleRate = reader.sampleRate();
    summary.blocks = instance.blockCount();
    summary.framesRead = framesRead;
    uint64_t claimed = 0;
    // framesMissing is set only when the header claims more frames than were read.
    if (reader.claimedFrames(claimed) && claimed > framesRead)
        summary.framesMissing = static_cast<size_t>(claimed - framesRead);
    summary.meter = 0.0;
    // summary.meter stays 0.0 when the processor never reported this output.
    instance.outputValue(kMeterId, summary.meter);
    if (InterruptSignals::received() != 0)
        return false;
    // commit is the very last step, so the output is replaced only after everything else
    // succeeded.
    return writer.commit(error);
}

}  // namespace

bool render(const RenderOptions& options, RenderSummary& summary, std::string& error)
{
    // The handling stays installed for the whole of renderFile and is removed when render returns.
    InterruptSignals signals(InterruptSignals::Repeat::kSecondSignalEnds);
    const bool rendered = renderFile(options, summary, error);
    // A failure that no signal caused keeps the message renderFile wrote.
    if (rendered || InterruptSignals::received() == 0)
        return rendered;
    // The writer has removed its temporary file by now; OUT was never touched.
    summary.stopSignal = InterruptSignals::received();
    error = std::string("stopped by ") + signalName(summary.stopSignal) + ": \"" + options.outputPath +
            "\" is left as it was and the unfinished output is removed";
    return false;
}

}  // namespace ZYQsonics::Host
