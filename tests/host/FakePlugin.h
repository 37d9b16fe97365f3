// Fake processor component and edit controller with the product's parameter layout, recording
// the calls the wrapper makes, for tests that need no built bundle.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/vst/vstcomponent.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <string>
#include <vector>

namespace ZYQsonics::Host::Testing {

using CallLog = std::vector<std::string>;

// Returns everything left in the stream; empty for a null stream.
std::vector<uint8_t> readAll(Steinberg::IBStream* stream);
// Writes the bytes in one call; nothing happens for empty bytes.
void writeAll(Steinberg::IBStream* stream, const std::vector<uint8_t>& bytes);

// Derives from both Component and IAudioProcessor, so addRef and release are routed to Component's
// single reference count and queryInterface adds the processor interface.
class FakeProcessor : public Steinberg::Vst::Component, public Steinberg::Vst::IAudioProcessor {
public:
    // With a null log, calls go unrecorded; otherwise the log must outlive the object.
    explicit FakeProcessor(CallLog* log = nullptr);

    // Bytes getState writes; a test may change them before the host asks.
    std::vector<uint8_t> state{1, 2, 3, 4};
    // Returned by both getState and setState.
    Steinberg::tresult stateResult = Steinberg::kResultOk;
    // What the last setState read.
    std::vector<uint8_t> restored;
    // Number of setState calls so far.
    int restoreCount = 0;
    // Each entry pairs a parameter id with the last value of its queue in a block; tests clear it
    // between blocks.
    std::vector<std::pair<Steinberg::Vst::ParamID, double>> applied;  // from process()

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool active) override;
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;

    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::tresult PLUGIN_API getBusArrangement(Steinberg::Vst::BusDirection, Steinberg::int32,
                                                    Steinberg::Vst::SpeakerArrangement&) override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 size) override;
    // Reports no latency and, below, no tail.
    Steinberg::uint32 PLUGIN_API getLatencySamples() override { return 0; }
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override { return 0; }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return Component::addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return Component::release(); }

private:
    void note(const std::string& call);
    // Not owned; may be null.
    CallLog* log;
};

// Parameters registered in the product's order: 0 to 39, 41 to 43 (read-only), 50 (bypass),
// 94 (read-only), 91 and 92 (hidden).
class FakeController : public Steinberg::Vst::EditController {
public:
    // With a null log, calls go unrecorded; otherwise the log must outlive the object.
    explicit FakeController(CallLog* log = nullptr);

    // Differs from the processor's bytes {1, 2, 3, 4}, so a test can tell which component's state
    // it got.
    std::vector<uint8_t> state{9, 8, 7};
    Steinberg::tresult stateResult = Steinberg::kResultOk;     // of getState
    Steinberg::tresult setStateResult = Steinberg::kResultOk;  // of setState
    // What the last setState read.
    std::vector<uint8_t> restored;
    // What the last setComponentState read.
    std::vector<uint8_t> componentState;
    // Number of setComponentState calls so far.
    int componentStateCount = 0;
    std::vector<Steinberg::Vst::ParamID> touched;  // every id setParamNormalized was called with

    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id,
                                                     Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;

    // Exposes the handler the base holds; it is null after a null handler has been set.
    Steinberg::Vst::IComponentHandler* handler() const { return componentHandler; }

private:
    void note(const std::string& call);
    // Not owned; may be null.
    CallLog* log;
};

}  // namespace ZYQsonics::Host::Testing
