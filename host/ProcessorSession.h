// Host: one processor component made through the plug-in factory, set up and run block by
// block in the order the hosts of the reference platform use.
#pragma once

#include "host/ParameterChanges.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/base/smartpointer.h"

#include <string>
#include <utility>
#include <vector>

namespace ZYQsonics::Host {

struct SessionSetup {
    double sampleRate = 48000.0;
    int inputChannels = 2;
    int outputChannels = 2;
    int maxBlockFrames = 512;
    bool doublePrecision = false;
    bool realtime = false;  // live processing (an editor's audio thread) rather than an offline render
};

class ProcessorSession {
public:
    ProcessorSession(Steinberg::IPluginFactory* factory, Steinberg::FUnknown* hostContext);
    ~ProcessorSession();

    // Creates and initialises the first audio-effect class of the factory.
    bool create(std::string& error);
    // Bus arrangement, processing set-up, activation and processing start.
    bool start(const SessionSetup& setup, std::string& error);
    void stop();

    // Queued for the next block only (the last value per id wins).
    void queueParameter(Steinberg::Vst::ParamID id, double value);
    // One block of deinterleaved samples; in and out hold one pointer per channel.
    bool process(void** in, void** out, int frames);

    Steinberg::Vst::IComponent* component() const { return componentPtr.get(); }
    Steinberg::Vst::IAudioProcessor* processor() const { return processorPtr.get(); }
    Steinberg::uint32 latencySamples() const;
    // Last value the processor reported for a read-only output, when it reported one.
    bool outputValue(Steinberg::Vst::ParamID id, double& value) const;
    int blockCount() const { return blocks; }

private:
    Steinberg::int32 processMode() const;

    Steinberg::IPluginFactory* factory;
    Steinberg::FUnknown* hostContext;
    Steinberg::IPtr<Steinberg::Vst::IComponent> componentPtr;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorPtr;
    SessionSetup setup;
    Steinberg::Vst::ProcessContext stoppedTransport{};  // given to live processing
    bool processing = false;
    bool initialised = false;
    ParameterChanges inputChanges;
    ParameterChanges outputChanges;
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> lastOutputs;
    int blocks = 0;
};

}  // namespace ZYQsonics::Host
