// The processor component under test with a recording product DSP, and the buffers a host hands
// to one process() call.
#pragma once

#include "effect/VST3EffectWrapper.h"
#include "host/ParameterChanges.h"
#include "tests/effect/FakeAudioProcessor.h"

#include "base/source/fstreamer.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ProcessorTesting {

using namespace Steinberg;
using namespace Steinberg::Vst;
using ZYQsonics::ZYQVST3EffectWrapper;
using ZYQsonics::Host::ParameterChanges;

// Speaker arrangements are bit masks with one bit per speaker, so the channel count is the number
// of bits set.
constexpr SpeakerArrangement kMono = SpeakerArr::kMono;
constexpr SpeakerArrangement kStereo = SpeakerArr::kStereo;
constexpr SpeakerArrangement k51 = SpeakerArr::k51;

// Deinterleaved audio of a few channels with the buffers a host hands to process().
template <typename Sample>
struct AudioBlock {
    // Input channel ch holds ch + 1 in every frame, so any output sample tells which input it came
    // from; outputs start at 0.
    AudioBlock(int inChannels, int outChannels, int frames) : frames(frames)
    {
        for (int ch = 0; ch < inChannels; ++ch)
            in.emplace_back(static_cast<size_t>(frames), static_cast<Sample>(ch + 1));
        for (int ch = 0; ch < outChannels; ++ch)
            out.emplace_back(static_cast<size_t>(frames), Sample(0));
        // The pointer tables, the bus structs and data all point into this object, so an
        // AudioBlock must stay where it was built and must not be copied.
        for (auto& c : in)
            inPointers.push_back(c.data());
        for (auto& c : out)
            outPointers.push_back(c.data());
        inBus.numChannels = inChannels;
        outBus.numChannels = outChannels;
        setBuffers(inBus, inPointers.data());
        setBuffers(outBus, outPointers.data());
        // The sample type picks both the size code and the buffer field, so one template serves
        // 32- and 64-bit blocks.
        data.symbolicSampleSize = sizeof(Sample) == 8 ? kSample64 : kSample32;
        data.numSamples = frames;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        data.inputParameterChanges = &inChanges;
        data.outputParameterChanges = &outChanges;
    }
    // if constexpr drops the branch for the other sample width, whose pointer type would not
    // convert.
    static void setBuffers(AudioBusBuffers& bus, Sample** pointers)
    {
        if constexpr (sizeof(Sample) == 8)
            bus.channelBuffers64 = pointers;
        else
            bus.channelBuffers32 = pointers;
    }
    void addPoint(ParamID id, int32 offset, double value)
    {
        // index receives the queue's index from addParameterData, then the point's index from
        // addPoint.
        int32 index = 0;
        inChanges.addParameterData(id, index)->addPoint(offset, value, index);
    }
    double output(ParamID id)
    {
        // Stays NaN if lastValue writes nothing, so a missing output fails any numeric
        // expectation.
        double value = std::numeric_limits<double>::quiet_NaN();
        outChanges.lastValue(id, value);
        return value;
    }

    int frames;
    std::vector<std::vector<Sample>> in, out;
    std::vector<Sample*> inPointers, outPointers;
    AudioBusBuffers inBus, outBus;
    ParameterChanges inChanges, outChanges;
    ProcessData data;
};

class ProcessorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        processor = new ZYQVST3EffectWrapper();
        // Read right after construction, since the global then holds the fake made for this
        // processor.
        dsp = gLastFakeAudioProcessor;
        ASSERT_EQ(processor->initialize(&host), kResultOk);
    }
    void TearDown() override
    {
        // terminate comes before release, which drops the test's only reference.
        processor->terminate();
        processor->release();
    }

    tresult arrange(SpeakerArrangement in, SpeakerArrangement out) { return processor->setBusArrangements(&in, 1, &out, 1); }

    void startProcessing(double rate = 48000.0, int32 sampleSize = kSample32)
    {
        ProcessSetup setup{kRealtime, sampleSize, 512, rate};
        ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
        processor->setActive(true);
        processor->setProcessing(true);
        // Cleared last, so a test sees only the changes sent after the start.
        dsp->parameters.clear();
    }

    // Lets the changes queued for the DSP arrive, as the host's next set-up or processing call does.
    void deliverQueuedChanges() { processor->setProcessing(false); }

    void stopProcessing()
    {
        processor->setProcessing(false);
        processor->setActive(false);
    }

    std::vector<uint8_t> savedState()
    {
        MemoryStream stream;
        EXPECT_EQ(processor->getState(&stream), kResultOk);
        return std::vector<uint8_t>(stream.getData(), stream.getData() + stream.getSize());
    }

    tresult restore(const std::vector<double>& values)
    {
        MemoryStream stream;
        IBStreamer streamer(&stream, kLittleEndian);
        for (double v : values)
            streamer.writeDouble(v);
        // Rewind so setState reads the values from the first byte.
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        return processor->setState(&stream);
    }

    tresult sendControllerData(const std::vector<uint8_t>& bytes)
    {
        // owned() adopts the new message's reference, so it is freed when message goes out of
        // scope.
        IPtr<HostMessage> message = owned(new HostMessage());
        // The message id and attribute name are the ones notify must recognise for the init block
        // test to pass.
        message->setMessageID("CntToProc");
        message->getAttributes()->setBinary("MyCntData", bytes.data(), static_cast<uint32>(bytes.size()));
        return processor->notify(message);
    }

    ZYQVST3EffectWrapper* processor = nullptr;
    FakeAudioProcessor* dsp = nullptr;
    HostApplication host;
};

}  // namespace ProcessorTesting
