/*
 * Connects the DSP to its host through the owning wrapper. setProcessContext stores the host's
 * per-block context pointer, and getProcessContext copies its fields into a transport record the
 * DSP can read. Both message calls hand bytes to the wrapper's sendData.
 */
#include "effect/VST3MasterAudioEffect.h"

#include "effect/VST3EffectWrapper.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"

namespace ZYQsonics {

ZYQTransportInfo* ZYQVST3MasterAudioEffect::getProcessContext()
{
    // Before any context has been set, or once it is null again, the DSP gets no transport.
    if (!hostContext)
        return nullptr;
    const Steinberg::Vst::ProcessContext& c = *hostContext;
    transport.projectTimeSamples = static_cast<double>(c.projectTimeSamples);
    transport.sampleRate = c.sampleRate;
    transport.systemTime = static_cast<double>(c.systemTime);
    transport.projectTimeMusic = c.projectTimeMusic;
    transport.tempo = c.tempo;
    transport.barPositionMusic = c.barPositionMusic;
    transport.cycleStartMusic = c.cycleStartMusic;
    transport.cycleEndMusic = c.cycleEndMusic;
    transport.timeSigNumerator = c.timeSigNumerator;
    transport.timeSigDenominator = c.timeSigDenominator;
    transport.smpteOffsetSubframes = c.smpteOffsetSubframes;
    transport.framesPerSecond = c.frameRate.framesPerSecond;
    transport.samplesToNextClock = c.samplesToNextClock;
    transport.state = c.state;
    return &transport;
}

bool ZYQVST3MasterAudioEffect::sendToController(const void* data, int32_t size)
{
    return owner->sendData("ProcToCntr", data, size);
}

void ZYQVST3MasterAudioEffect::notifyLatencyChanged()
{
    static const char kText[] = "LatencyChanged";
    // Sends the text without its terminating null: sizeof counts 15 bytes for the 14 characters.
    owner->sendData("LatencyChanged", kText, sizeof(kText) - 1);
}

void ZYQVST3MasterAudioEffect::setProcessContext(Steinberg::Vst::ProcessContext* context)
{
    hostContext = context;
}

}  // namespace ZYQsonics
