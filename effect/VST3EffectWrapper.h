// Effect core: the VST 3 audio processor component. It knows nothing of equalising: it turns
// host calls into plain calls on the product DSP, keeps the processor state and reports outputs.
#pragma once

#include "effect/tables/BaseAudioProcessor.h"
#include "effect/ChannelDelay.h"
#include "effect/ParameterHandover.h"
#include "effect/tables/ParameterIds.h"
#include "effect/VST3MasterAudioEffect.h"
#include "vst3/AudioEffectBase.h"

#include <atomic>
#include <mutex>

namespace ZYQsonics {

class ZYQVST3EffectWrapper : public AudioEffectBase {
public:
    ZYQVST3EffectWrapper();
    ~ZYQVST3EffectWrapper() override;

    static Steinberg::FUnknown* createInstance(void* context);

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    // The first input bus switched off by the host makes every block one without input.
    Steinberg::tresult PLUGIN_API activateBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                              Steinberg::int32 index, Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
    Steinberg::uint32 PLUGIN_API getLatencySamples() override;
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override;

    // Sends bytes to the connected controller as a message with data attribute "MyProcData".
    bool sendData(const char* messageId, const void* data, int32_t size);

    int32_t inputChannelCount() const { return inputChannels; }
    int32_t outputChannelCount() const { return outputChannels; }
    double mirroredValue(int32_t id) const { return parameterMirror[id].load(std::memory_order_relaxed); }
    int32_t bypassState() const { return bypass.load(std::memory_order_relaxed); }
    double heartbeatValue() const { return heartbeat; }

private:
    // Bulk changes reach the DSP only through the hand-over, taken at the start of the next block
    // or by the next set-up call, whichever thread makes it: the main thread never touches the DSP
    // while a host may be processing or switching processing from its audio thread.
    void applyQueuedChanges();
    // Queues a state's values: those within 0 to 1, and for each parameter it leaves out the value
    // the DSP is to keep. The caller holds queueLock.
    bool queueState(const double (&values)[kParamCount], double bypassValue);
    // Queues the controller's values only for parameters that have none yet.
    bool queueInitBlock(const ParameterHandover::Change* entries, uint32_t count);
    void applyParameterChanges(Steinberg::Vst::IParameterChanges* changes);
    template <typename Sample>
    bool hasInput(const Steinberg::Vst::ProcessData& data) const;
    void processAudio(Steinberg::Vst::ProcessData& data);
    // A block without input: its outputs carry silence.
    void silenceOutputs(Steinberg::Vst::ProcessData& data);
    // The DSP's process or bypass call for one block, then the extra channels; false when the
    // block's buffers cannot be handed over.
    template <typename Sample>
    bool runDsp(Steinberg::Vst::ProcessData& data, Sample** in, Sample** out, bool bypassed);
    template <typename Sample>
    bool fillChannelTables(Steinberg::Vst::ProcessData& data, Sample** in, Sample** out);
    template <typename Sample>
    void silenceChannelsBeyondLayout(Steinberg::Vst::ProcessData& data);
    void writeOutputValues(Steinberg::Vst::IParameterChanges* outputs);
    void clearChannelTables();
    void prepareExtraChannels();
    Steinberg::tresult receiveInitBlock(const uint8_t* data, uint32_t size);

    std::atomic<bool> notReady{true};
    std::atomic<double> parameterMirror[kParamCount];
    ZYQBaseAudioProcessor* dsp = nullptr;
    ZYQVST3MasterAudioEffect* master = nullptr;
    std::atomic<int32_t> bypass{0};
    double heartbeat = 0.0;
    int32_t inputChannels = 2;  // what the default stereo buses carry
    int32_t outputChannels = 2;
    float* inputs32[kMaxChannels] = {};
    float* outputs32[kMaxChannels] = {};
    double* inputs64[kMaxChannels] = {};
    double* outputs64[kMaxChannels] = {};

    // The value within 0 to 1 each parameter has at the DSP once queued changes arrive; -1 while it
    // has none. A queued change replaces one the audio thread has not taken yet, so each is made
    // complete from these.
    std::atomic<double> dspValues[kParamCount];
    std::mutex queueLock;  // one producer at a time; the audio thread never takes it
    // Whether the host has switched processing on: a layout change is refused meanwhile.
    std::atomic<bool> processingOn{false};
    std::atomic<bool> inputBusOn{true};  // the bus is active by default; only the host switches it off
    ParameterHandover handover;
    ChannelDelay extraChannels;
};

}  // namespace ZYQsonics
