// Bus layout changes in each state of the processor, and the block that follows them: a layout
// is taken only while no block can be running, and no change leaves a block without channels.
#include "tests/effect/ProcessorFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace ProcessorTesting;

namespace {

// The three states a layout change is tried in, each brought about by enter().
enum class State { Inactive, Active, Processing };

const char* stateName(State state)
{
    switch (state) {
    case State::Inactive: return "inactive";
    case State::Active: return "active";
    case State::Processing: return "processing";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Outputs are filled with this before each block, so a channel nobody writes shows 9 rather than
// the 0 or channel numbers the cases expect.
constexpr float kGarbage = 9.0f;

class LayoutChangeTest : public ProcessorTest {
protected:
    // Brings a processor that runs stereo into the state; the rest of the start follows later.
    void enter(State state)
    {
        // Every case starts from a stopped, stereo processor, so no case depends on the one
        // before.
        stopProcessing();
        ASSERT_EQ(arrange(kStereo, kStereo), kResultOk);
        if (state == State::Inactive)
            return;
        ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
        ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
        processor->setActive(true);
        if (state == State::Processing)
            processor->setProcessing(true);
    }

    // Completes what enter() left out, so that every case can run a block.
    void finishStart(State state)
    {
        if (state == State::Inactive)
            startProcessing();
        else if (state == State::Active)
            processor->setProcessing(true);
    }

    SpeakerArrangement busArrangement(BusDirection direction)
    {
        SpeakerArrangement arrangement = 0;
        // If the call writes nothing, 0 is returned.
        processor->getBusArrangement(direction, 0, arrangement);
        return arrangement;
    }
};

}  // namespace

TEST_F(LayoutChangeTest, ALayoutChangeIsTakenOnlyWhileNotProcessing)
{
    // Mono to stereo is accepted while inactive or active, and the one input feeds both outputs,
    // so both last samples are 1. While processing, every change is refused. A host that hands six
    // channels to the stereo layout gets 1 and 2 on the first two outputs and 0, not kGarbage, on
    // the other four.
    struct Case {
        State state;
        const char* change;
        SpeakerArrangement in, out;
        tresult result;
        SpeakerArrangement layoutIn, layoutOut;  // the layout afterwards
        int hostIns, hostOuts;                    // the buffers of the next block
        std::vector<float> lastSamples;           // of each output channel (input channel c holds c + 1)
    } cases[] = {
        {State::Inactive, "mono", kMono, kMono, kResultOk, kMono, kMono, 1, 1, {1}},
        {State::Inactive, "5.1", k51, k51, kResultOk, k51, k51, 6, 6, {1, 2, 3, 4, 5, 6}},
        {State::Inactive, "mono to stereo", kMono, kStereo, kResultOk, kMono, kStereo, 1, 2, {1, 1}},
        {State::Inactive, "refused stereo to mono", kStereo, kMono, kResultFalse, kStereo, kStereo, 2, 2, {1, 2}},
        {State::Active, "mono", kMono, kMono, kResultOk, kMono, kMono, 1, 1, {1}},
        {State::Active, "5.1", k51, k51, kResultOk, k51, k51, 6, 6, {1, 2, 3, 4, 5, 6}},
        {State::Active, "mono to stereo", kMono, kStereo, kResultOk, kMono, kStereo, 1, 2, {1, 1}},
        {State::Active, "refused stereo to mono", kStereo, kMono, kResultFalse, kStereo, kStereo, 2, 2, {1, 2}},
        // While processing nothing changes; the next block runs on the stereo layout, also when the
        // host hands the buffers of the layout it asked for.
        {State::Processing, "mono", kMono, kMono, kResultFalse, kStereo, kStereo, 1, 1, {1}},
        {State::Processing, "5.1", k51, k51, kResultFalse, kStereo, kStereo, 6, 6, {1, 2, 0, 0, 0, 0}},
        {State::Processing, "5.1, stereo buffers", k51, k51, kResultFalse, kStereo, kStereo, 2, 2, {1, 2}},
        {State::Processing, "mono to stereo", kMono, kStereo, kResultFalse, kStereo, kStereo, 2, 2, {1, 2}},
        {State::Processing, "refused stereo to mono", kStereo, kMono, kResultFalse, kStereo, kStereo, 2, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(stateName(c.state)) + ", " + c.change;
        enter(c.state);
        // First the result of the change, then the layout and the channel counts it leaves behind.
        EXPECT_EQ(arrange(c.in, c.out), c.result) << name;
        EXPECT_EQ(busArrangement(Steinberg::Vst::kInput), c.layoutIn) << name;
        EXPECT_EQ(busArrangement(Steinberg::Vst::kOutput), c.layoutOut) << name;
        EXPECT_EQ(processor->inputChannelCount(), SpeakerArr::getChannelCount(c.layoutIn)) << name;
        EXPECT_EQ(processor->outputChannelCount(), SpeakerArr::getChannelCount(c.layoutOut)) << name;

        finishStart(c.state);
        AudioBlock<float> block(c.hostIns, c.hostOuts, 64);
        for (auto& channel : block.out)
            std::fill(channel.begin(), channel.end(), kGarbage);
        // One DSP call per block shows that no layout or buffer mismatch made the processor skip
        // the block.
        const int callsBefore = dsp->audioCalls;
        EXPECT_EQ(processor->process(block.data), kResultOk) << name;
        EXPECT_EQ(dsp->audioCalls, callsBefore + 1) << name;
        // ASSERT so the loop below never indexes past the block's outputs.
        ASSERT_EQ(block.out.size(), c.lastSamples.size()) << name;
        for (size_t ch = 0; ch < c.lastSamples.size(); ++ch)
            EXPECT_EQ(block.out[ch].back(), c.lastSamples[ch]) << name << ", output channel " << ch;
    }
}

// The change is tried from inside the DSP's call through duringBlock, where a block is certainly
// running.
TEST_F(LayoutChangeTest, ALayoutChangeDuringABlockLeavesTheBlockItsChannels)
{
    arrange(kStereo, kStereo);
    startProcessing();
    tresult resultDuringBlock = kResultOk;
    dsp->duringBlock = [&] {
        SpeakerArrangement mono = kMono;
        resultDuringBlock = processor->setBusArrangements(&mono, 1, &mono, 1);
    };
    AudioBlock<float> block(2, 2, 32);
    processor->process(block.data);
    // Cleared so no later call runs the hook, which captures locals of this test.
    dsp->duringBlock = nullptr;

    EXPECT_EQ(resultDuringBlock, kResultFalse);
    ASSERT_EQ(dsp->audioCalls, 1);
    // The refused change leaves the channel tables on the host's buffers, and output channel 1
    // ends with input channel 1's value 2.
    EXPECT_EQ(dsp->inputs[0], block.in[0].data()) << "the DSP still reads the host's buffers";
    EXPECT_EQ(dsp->outputs_[0], block.out[0].data());
    EXPECT_EQ(dsp->outputs_[1], block.out[1].data());
    EXPECT_EQ(block.out[1][31], 2.0f);
}
