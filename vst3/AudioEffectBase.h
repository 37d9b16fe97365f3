// VST 3 layer: the audio effect base class (component + audio processor) with its audio buses.
#pragma once

#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vstcomponent.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace ZYQsonics {

// Keeps the audio buses, the process setup and the controller class id, and answers the
// audio-processor queries a plain effect does not need to override.
class AudioEffectBase : public Steinberg::Vst::Component,
                        public Steinberg::Vst::IAudioProcessor,
                        public Steinberg::Vst::IProcessContextRequirements {
public:
    // Starts with a real-time, 32-bit, 44100 Hz setup of at most 1024 samples per block until the
    // host calls setupProcessing.
    AudioEffectBase();

    // Adds a main, default-active bus that the list owns, and returns it for further setup.
    Steinberg::Vst::AudioBus* addAudioInput(const Steinberg::Vst::TChar* name,
                                            Steinberg::Vst::SpeakerArrangement arrangement);
    Steinberg::Vst::AudioBus* addAudioOutput(const Steinberg::Vst::TChar* name,
                                             Steinberg::Vst::SpeakerArrangement arrangement);
    // Null for an index outside the list.
    Steinberg::Vst::AudioBus* getAudioInput(Steinberg::int32 index);
    Steinberg::Vst::AudioBus* getAudioOutput(Steinberg::int32 index);

    // IAudioProcessor
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection dir,
                                                    Steinberg::int32 index,
                                                    Steinberg::Vst::SpeakerArrangement& arrangement) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
    // No latency, no tail and no process-context fields are reported; a derived effect overrides
    // these when it needs them.
    Steinberg::uint32 PLUGIN_API getLatencySamples() override { return 0; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool) override { return Steinberg::kResultOk; }
    // Does nothing and reports success; an effect that processes audio overrides it.
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData&) override { return Steinberg::kResultOk; }
    Steinberg::uint32 PLUGIN_API getTailSamples() override { return Steinberg::Vst::kNoTail; }

    // IProcessContextRequirements
    Steinberg::uint32 PLUGIN_API getProcessContextRequirements() override { return 0; }

    // The setup last accepted by setupProcessing, or the constructor's defaults.
    const Steinberg::Vst::ProcessSetup& getProcessSetup() const { return processSetup; }

    // queryInterface answers IAudioProcessor and IProcessContextRequirements here and leaves every
    // other interface, and the reference count, to Component.
    OBJ_METHODS(AudioEffectBase, Steinberg::Vst::Component)
    DEFINE_INTERFACES
        DEF_INTERFACE(Steinberg::Vst::IAudioProcessor)
        DEF_INTERFACE(Steinberg::Vst::IProcessContextRequirements)
    END_DEFINE_INTERFACES(Steinberg::Vst::Component)
    REFCOUNT_METHODS(Steinberg::Vst::Component)

protected:
    // Replaced whole by setupProcessing and read through getProcessSetup.
    Steinberg::Vst::ProcessSetup processSetup{};
};

}  // namespace ZYQsonics
