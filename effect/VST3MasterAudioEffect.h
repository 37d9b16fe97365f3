// Effect core: what the processor component offers its DSP (transport, messages to the controller).
#pragma once

#include "effect/tables/MasterAudioProcessor.h"

namespace ZYQsonics {

class ZYQVST3EffectWrapper;

class ZYQVST3MasterAudioEffect : public ZYQMasterAudioProcessor {
public:
    explicit ZYQVST3MasterAudioEffect(ZYQVST3EffectWrapper* owner) : owner(owner) {}

    ZYQTransportInfo* getProcessContext() override;
    bool sendToController(const void* data, int32_t size) override;
    void notifyLatencyChanged() override;
    void setProcessContext(Steinberg::Vst::ProcessContext* context) override;

private:
    Steinberg::Vst::ProcessContext* hostContext = nullptr;  // valid only during one process call
    ZYQTransportInfo transport{};
    ZYQVST3EffectWrapper* owner;  // not owned
};

}  // namespace ZYQsonics
