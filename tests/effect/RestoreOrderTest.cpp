// A project restored by hosts that order their calls differently: the processor state, the
// processor state handed to the controller, the controller state and the connection of the two
// halves come in every order, then a block is processed. Processor, controller and sound must end
// on the project whatever the order.
#include "controller/VST3ControllerWrapper.h"
#include "tests/effect/ProcessorFixture.h"

#include <algorithm>
#include <array>
#include <string>

using namespace ProcessorTesting;
using ZYQsonics::ZYQVST3ControllerWrapper;

namespace {

// A host that keeps the controller's edits to itself: only states and messages reach the processor.
class SilentHandler : public IComponentHandler {
public:
    tresult PLUGIN_API beginEdit(ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit(ParamID, ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit(ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
        *obj = nullptr;
        return kNoInterface;
    }
    // Reference counting does nothing: the handler is a fixture member, so its lifetime is the
    // test's rather than the controller's.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

// The enumerators are declared in ascending order. That is the sorted start std::next_permutation
// needs to visit all 24 orders.
enum class Call { ProcessorState, ComponentState, ControllerState, Connect };

const char* nameOf(Call call)
{
    switch (call) {
    case Call::ProcessorState: return "processor setState";
    case Call::ComponentState: return "controller setComponentState";
    case Call::ControllerState: return "controller setState";
    case Call::Connect: return "connect";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

// The project's values: every parameter away from its default, exact in the presets' floats.
double projectValue(int32_t id)
{
    // Values are sixteenths from 1/16 to 14/16, exact in float and double, so the byte and
    // equality checks can be exact. For example, id 3 gives (1 + 15 % 14) / 16 = 2/16 = 0.125, and
    // id 0 gives 1/16.
    return (1 + (id * 5) % 14) / 16.0;
}

std::vector<uint8_t> bytesOf(MemoryStream& stream)
{
    // Copies the stream's whole contents from the start, whatever its current position.
    return std::vector<uint8_t>(stream.getData(), stream.getData() + stream.getSize());
}

class RestoreOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The processor project is written by hand: one little-endian double per parameter in id
        // order, then one more double set to 0.0.
        MemoryStream processorStream;
        IBStreamer streamer(&processorStream, kLittleEndian);
        for (int32_t id = 0; id < kParamCount; ++id)
            streamer.writeDouble(projectValue(id));
        streamer.writeDouble(0.0);
        processorProject = bytesOf(processorStream);

        // The controller state a host saved with the project: a controller that held its values.
        auto* source = new ZYQVST3ControllerWrapper();
        ASSERT_EQ(source->initialize(&host), kResultOk);
        for (int32_t id = 0; id < kParamCount; ++id)
            source->setParamNormalized(static_cast<ParamID>(id), projectValue(id));
        MemoryStream controllerStream;
        ASSERT_EQ(source->getState(&controllerStream), kResultOk);
        controllerProject = bytesOf(controllerStream);
        source->terminate();
        source->release();
    }

    template <typename Receiver>
    static tresult give(const std::vector<uint8_t>& bytes, Receiver&& receiver)
    {
        MemoryStream stream;
        // Each call builds its own stream and rewinds it before handing it over, so every receiver
        // reads from byte 0 and no two calls share a read position. The const_cast is needed only
        // because write takes a non-const pointer.
        stream.write(const_cast<uint8_t*>(bytes.data()), static_cast<int32>(bytes.size()), nullptr);
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        return receiver(&stream);
    }

    // Both projects are saved once in SetUp and handed unchanged to every order.
    std::vector<uint8_t> processorProject;
    std::vector<uint8_t> controllerProject;
    // The host and handler are fixture members, so the addresses passed to initialize and
    // setComponentHandler stay valid through every order.
    HostApplication host;
    SilentHandler handler;
};

// The value the DSP holds for each parameter: the last it was handed.
std::array<double, kParamCount> dspValues(const FakeAudioProcessor& dsp)
{
    std::array<double, kParamCount> values;
    // -1 marks an id the DSP was never handed. projectValue is never negative, so a missing value
    // fails the comparison.
    values.fill(-1.0);
    // Later entries overwrite earlier ones, so each id ends on the last value handed. Ids outside
    // 0 to kParamCount - 1 are ignored.
    for (const auto& [id, value] : dsp.parameters) {
        if (id >= 0 && id < kParamCount)
            values[static_cast<size_t>(id)] = value;
    }
    return values;
}

}  // namespace

TEST_F(RestoreOrderTest, EveryOrderOfTheRestoreCallsEndsOnTheProject)
{
    std::array<Call, 4> order = {Call::ProcessorState, Call::ComponentState, Call::ControllerState, Call::Connect};
    int orders = 0;
    // The do-while runs the starting order first, then each following permutation until
    // next_permutation wraps around and returns false.
    do {
        ++orders;
        std::string name;
        for (Call call : order)
            name += std::string(name.empty() ? "" : ", ") + nameOf(call);

        auto* processor = new ZYQsonics::ZYQVST3EffectWrapper();
        // The fake DSP is picked up immediately after this iteration's processor is constructed.
        FakeAudioProcessor* dsp = gLastFakeAudioProcessor;
        auto* controller = new ZYQVST3ControllerWrapper();
        ASSERT_EQ(processor->initialize(&host), kResultOk);
        ASSERT_EQ(controller->initialize(&host), kResultOk);
        controller->setComponentHandler(&handler);

        for (Call call : order) {
            switch (call) {
            case Call::ProcessorState:
                EXPECT_EQ(give(processorProject, [&](IBStream* s) { return processor->setState(s); }), kResultOk)
                    << name;
                break;
            case Call::ComponentState:
                // This result is not checked, unlike the two setState calls.
                give(processorProject, [&](IBStream* s) { return controller->setComponentState(s); });
                break;
            case Call::ControllerState:
                EXPECT_EQ(give(controllerProject, [&](IBStream* s) { return controller->setState(s); }), kResultOk)
                    << name;
                break;
            case Call::Connect:
                controller->connect(processor);
                processor->connect(controller);
                break;
            }
        }
        // The maximum block of 64 samples matches the block processed below.
        ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
        processor->setupProcessing(setup);
        processor->setActive(true);
        processor->setProcessing(true);
        AudioBlock<float> block(2, 2, 64);
        processor->process(block.data);

        MemoryStream processorState, controllerState;
        processor->getState(&processorState);
        controller->getState(&controllerState);
        // Exact byte equality: getState must reproduce what was restored, whatever the order of
        // the calls.
        EXPECT_EQ(bytesOf(processorState), processorProject) << name;
        EXPECT_EQ(bytesOf(controllerState), controllerProject) << name;
        const std::array<double, kParamCount> played = dspValues(*dsp);
        for (int32_t id = 0; id < kParamCount; ++id) {
            EXPECT_EQ(played[static_cast<size_t>(id)], projectValue(id)) << name << ": the DSP's id " << id;
            EXPECT_EQ(controller->getParamNormalized(static_cast<ParamID>(id)), projectValue(id))
                << name << ": the controller's id " << id;
        }

        // Stop processing and deactivate before disconnecting, and terminate before releasing, so
        // each permutation starts from fresh objects.
        processor->setProcessing(false);
        processor->setActive(false);
        controller->disconnect(processor);
        processor->disconnect(controller);
        controller->terminate();
        processor->terminate();
        controller->release();
        processor->release();
    } while (std::next_permutation(order.begin(), order.end()));
    // 4! = 24. A smaller count means the starting order was not sorted or the loop stopped early.
    EXPECT_EQ(orders, 24);
}
