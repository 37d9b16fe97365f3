/*
 * Wraps one processor component from the factory. create() finds the first audio-effect class,
 * takes its IAudioProcessor interface and initialises it. start() sets the buses, sample size and
 * processing set-up, then activates the component and starts processing. process() runs one block:
 * it passes the queued parameter changes and keeps the last value of each output parameter queue.
 * The order is create, start, any number of process calls, then stop; the destructor stops and
 * then terminates, but terminates only a component that initialised.
 */
#include "host/ProcessorSession.h"

#include "effect/tables/ProductInfo.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cstdio>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics::Host {

ProcessorSession::ProcessorSession(IPluginFactory* factory, FUnknown* hostContext)
    : factory(factory), hostContext(hostContext)
{
    lastOutputs.reserve(16);  // room for every output id: process() does not allocate
}

ProcessorSession::~ProcessorSession()
{
    // Processing and activation end before terminate, and terminate runs only when initialize
    // succeeded, so a failed create leaves nothing to tear down.
    stop();
    if (initialised)
        componentPtr->terminate();
}

bool ProcessorSession::create(std::string& error)
{
    int32 count = factory->countClasses();
    for (int32 i = 0; i < count; ++i) {
        PClassInfo info;
        // Classes whose info cannot be read, or whose category differs, are skipped; the first
        // match ends the search, so later effect classes are never tried.
        if (factory->getClassInfo(i, &info) != kResultOk || std::strcmp(info.category, kVstAudioEffectClass) != 0)
            continue;
        void* object = nullptr;
        if (factory->createInstance(info.cid, IComponent::iid, &object) != kResultOk || !object) {
            error = "the factory could not create the processor component";
            return false;
        }
        // owned() takes over the reference that createInstance returned instead of adding a second
        // one.
        componentPtr = owned(static_cast<IComponent*>(object));
        // Queries the component for IAudioProcessor; the pointer stays null when the component
        // lacks it.
        processorPtr = FUnknownPtr<IAudioProcessor>(componentPtr);
        if (!processorPtr) {
            error = "the processor component has no audio processor interface";
            return false;
        }
        if (componentPtr->initialize(hostContext) != kResultOk) {
            error = "the processor component did not initialise";
            return false;
        }
        // Set only after initialize succeeds; an earlier failure leaves componentPtr set but keeps
        // the destructor from calling terminate.
        initialised = true;
        return true;
    }
    error = "the factory lists no audio effect class";
    return false;
}

// Rounds to whole hertz for messages, e.g. 44100.0 gives "44100 Hz".
static std::string hertz(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f Hz", rate);
    return text;
}

int32 ProcessorSession::processMode() const
{
    // The same mode goes to setupProcessing and to every ProcessData, so the two never disagree.
    return setup.realtime ? kRealtime : kOffline;
}

static SpeakerArrangement arrangementFor(int channels)
{
    // Any count other than 1 gets stereo, e.g. 2 gives kStereo.
    return channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
}

bool ProcessorSession::start(const SessionSetup& wanted, std::string& error)
{
    setup = wanted;
    SpeakerArrangement in = arrangementFor(setup.inputChannels);
    SpeakerArrangement out = arrangementFor(setup.outputChannels);
    // Exactly one input bus and one output bus, which process() relies on.
    if (processorPtr->setBusArrangements(&in, 1, &out, 1) != kResultOk) {
        error = "the processor refused the bus arrangement";
        return false;
    }
    // Only bus 0 in each direction is activated, matching the single bus given above.
    componentPtr->activateBus(kAudio, kInput, 0, true);
    componentPtr->activateBus(kAudio, kOutput, 0, true);
    const int32 sampleSize = setup.doublePrecision ? kSample64 : kSample32;
    if (processorPtr->canProcessSampleSize(sampleSize) != kResultTrue) {
        error = std::string("the processor cannot process ") + (setup.doublePrecision ? "64" : "32") + "-bit samples";
        return false;
    }
    ProcessSetup processSetup{processMode(), sampleSize, setup.maxBlockFrames, setup.sampleRate};
    if (processorPtr->setupProcessing(processSetup) != kResultOk) {
        // The message quotes the accepted range from the product tables, since the processor gives
        // no reason of its own.
        error = "the processor refused the sample rate of " + hertz(setup.sampleRate) + "; it accepts " +
                hertz(kLowestSampleRate) + " to " + hertz(kHighestSampleRate);
        return false;
    }
    // Activation comes before processing starts; if setActive fails, the short-circuit skips
    // setProcessing.
    if (componentPtr->setActive(true) != kResultOk || processorPtr->setProcessing(true) != kResultOk) {
        error = "the processor could not be activated";
        return false;
    }
    // Reset on every start: a stopped transport at tempo 120 in 4/4, with only tempo and time
    // signature flagged valid. Only realtime blocks receive it.
    stoppedTransport = ProcessContext{};
    stoppedTransport.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
    stoppedTransport.sampleRate = setup.sampleRate;
    stoppedTransport.tempo = 120.0;
    stoppedTransport.timeSigNumerator = 4;
    stoppedTransport.timeSigDenominator = 4;
    // Set only after every step succeeded, so stop() does nothing after a start that failed
    // partway.
    processing = true;
    return true;
}

void ProcessorSession::stop()
{
    // Repeated calls, or a call without a successful start, return at once.
    if (!processing)
        return;
    processorPtr->setProcessing(false);
    componentPtr->setActive(false);
    processing = false;
}

void ProcessorSession::queueParameter(ParamID id, double value)
{
    int32 index = 0;
    // The value is placed at sample offset 0 of its queue, so it applies from the block's first
    // frame.
    if (IParamValueQueue* queue = inputChanges.addParameterData(id, index))
        queue->addPoint(0, value, index);
}

bool ProcessorSession::process(void** in, void** out, int frames)
{
    AudioBusBuffers inputBus;
    inputBus.numChannels = setup.inputChannels;
    // The caller's pointer arrays must hold as many channels as the setup gives.
    inputBus.channelBuffers32 = reinterpret_cast<Sample32**>(in);
    AudioBusBuffers outputBus;
    outputBus.numChannels = setup.outputChannels;
    outputBus.channelBuffers32 = reinterpret_cast<Sample32**>(out);

    ProcessData data;
    data.processMode = processMode();
    // Offline blocks get no process context at all.
    data.processContext = setup.realtime ? &stoppedTransport : nullptr;
    data.symbolicSampleSize = setup.doublePrecision ? kSample64 : kSample32;
    data.numSamples = frames;
    data.numInputs = 1;
    data.numOutputs = 1;
    data.inputs = &inputBus;
    data.outputs = &outputBus;
    data.inputParameterChanges = &inputChanges;
    data.outputParameterChanges = &outputChanges;

    // Output changes are cleared before the call so that only this block's reports are read. Input
    // changes are cleared after it, so a queued value reaches exactly one block.
    outputChanges.clear();
    tresult result = processorPtr->process(data);
    inputChanges.clear();
    ++blocks;
    // For each reported queue only its last point counts, e.g. points at offsets 0, 128 and 256
    // keep the value at 256. A queue whose last point cannot be read is skipped.
    for (int32 i = 0; i < outputChanges.getParameterCount(); ++i) {
        IParamValueQueue* queue = outputChanges.getParameterData(i);
        int32 offset = 0;
        double value = 0.0;
        if (!queue || queue->getPoint(queue->getPointCount() - 1, offset, value) != kResultOk)
            continue;
        bool found = false;
        // Updates the stored entry for the id, or appends one; ids past the reserved 16 make the
        // vector grow.
        for (auto& entry : lastOutputs) {
            if (entry.first == queue->getParameterId()) {
                entry.second = value;
                found = true;
            }
        }
        if (!found)
            lastOutputs.emplace_back(queue->getParameterId(), value);
    }
    // The block is counted even when process reports failure.
    return result == kResultOk;
}

uint32 ProcessorSession::latencySamples() const
{
    // Gives 0 before create has obtained a processor.
    return processorPtr ? processorPtr->getLatencySamples() : 0;
}

bool ProcessorSession::outputValue(ParamID id, double& value) const
{
    // A linear search; false when the processor has not yet reported this id.
    for (const auto& entry : lastOutputs) {
        if (entry.first == id) {
            value = entry.second;
            return true;
        }
    }
    return false;
}

}  // namespace ZYQsonics::Host
