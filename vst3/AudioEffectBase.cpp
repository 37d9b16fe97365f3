/*
 * Implements the bus and setup handling shared by effects. Buses are created here and kept in the
 * component's input and output lists, and arrangements are read and written by index into those
 * lists. The process setup holds the constructor's defaults until setupProcessing replaces it with
 * a setup it accepts.
 */
#include "vst3/AudioEffectBase.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics {

AudioEffectBase::AudioEffectBase()
{
    processSetup.maxSamplesPerBlock = 1024;
    processSetup.processMode = kRealtime;
    processSetup.sampleRate = 44100.0;
    processSetup.symbolicSampleSize = kSample32;
}

AudioBus* AudioEffectBase::addAudioInput(const TChar* name, SpeakerArrangement arrangement)
{
    auto* bus = new AudioBus(name, kMain, BusInfo::kDefaultActive, arrangement);
    // The false argument adopts the reference that new created, so the list alone owns the bus;
    // the returned pointer stays valid while the bus is listed.
    audioInputs.push_back(IPtr<Vst::Bus>(bus, false));
    return bus;
}

AudioBus* AudioEffectBase::addAudioOutput(const TChar* name, SpeakerArrangement arrangement)
{
    auto* bus = new AudioBus(name, kMain, BusInfo::kDefaultActive, arrangement);
    audioOutputs.push_back(IPtr<Vst::Bus>(bus, false));
    return bus;
}

static AudioBus* audioBusAt(BusList& list, int32 index)
{
    if (index < 0 || index >= static_cast<int32>(list.size()))
        return nullptr;
    // The cast relies on the lists holding only AudioBus objects, the kind the two add methods
    // here create.
    return static_cast<AudioBus*>(list.at(static_cast<size_t>(index)).get());
}

AudioBus* AudioEffectBase::getAudioInput(int32 index)
{
    return audioBusAt(audioInputs, index);
}

AudioBus* AudioEffectBase::getAudioOutput(int32 index)
{
    return audioBusAt(audioOutputs, index);
}

tresult PLUGIN_API AudioEffectBase::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                       SpeakerArrangement* outputs, int32 numOuts)
{
    if (numIns < 0 || numOuts < 0)
        return kInvalidArgument;
    // All counts are checked before any bus changes. Passing fewer arrangements than there are
    // buses updates only the first ones.
    if (numIns > static_cast<int32>(audioInputs.size()) || numOuts > static_cast<int32>(audioOutputs.size()))
        return kResultFalse;
    for (int32 i = 0; i < numIns; ++i)
        getAudioInput(i)->setArrangement(inputs[i]);
    for (int32 i = 0; i < numOuts; ++i)
        getAudioOutput(i)->setArrangement(outputs[i]);
    return kResultTrue;
}

tresult PLUGIN_API AudioEffectBase::getBusArrangement(BusDirection dir, int32 index,
                                                      SpeakerArrangement& arrangement)
{
    // Any direction other than input is read as output.
    AudioBus* bus = dir == kInput ? getAudioInput(index) : getAudioOutput(index);
    if (!bus)
        return kInvalidArgument;
    arrangement = bus->getArrangement();
    return kResultTrue;
}

tresult PLUGIN_API AudioEffectBase::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API AudioEffectBase::setupProcessing(ProcessSetup& setup)
{
    // A refused sample size, such as 64-bit, leaves the stored setup untouched.
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    processSetup = setup;
    return kResultOk;
}

}  // namespace ZYQsonics
