/*
 * Drives PluginInstance against a fake factory whose processor and controller log their calls,
 * checking the order of setup and teardown and how parameter values move between host, controller
 * and processor. Host automation reaches the controller at once and the processor in the next
 * processed block only. Gestures opened through the controller's component handler keep automation
 * off the controller until a short while after they end, and output values from process reach the
 * controller only when deliverOutputValues runs. Time comes from the fixture's now field, which
 * tests advance by hand.
 */
#include "host/PluginInstance.h"
#include "tests/host/FakePlugin.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Steinberg;
using namespace ZYQsonics::Host;
using namespace ZYQsonics::Host::Testing;

namespace {

// Distinct class ids that createInstance tells apart.
const FUID kFakeProcessorId(1, 2, 3, 4);
const FUID kFakeControllerId(5, 6, 7, 8);

// A factory that makes the fake processor (naming the fake controller) and the fake controller,
// and keeps them for inspection.
class FakeFactory : public IPluginFactory {
public:
    CallLog log;
    IPtr<FakeProcessor> processor;
    IPtr<FakeController> controller;

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override
    {
        *info = PFactoryInfo("fake", "", "", PFactoryInfo::kUnicode);
        return kResultOk;
    }
    // Index 0 is the processor and 1 the controller; any other index is refused.
    int32 PLUGIN_API countClasses() override { return 2; }
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override
    {
        if (index == 0)
            *info = PClassInfo(kFakeProcessorId.toTUID(), PClassInfo::kManyInstances, kVstAudioEffectClass, "fake");
        else if (index == 1)
            *info = PClassInfo(kFakeControllerId.toTUID(), PClassInfo::kManyInstances, kVstComponentControllerClass,
                               "fake controller");
        else
            return kInvalidArgument;
        return kResultOk;
    }
    // Each call replaces the kept object of that kind, so the fields hold the latest instance of
    // each.
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override
    {
        FUnknown* object = nullptr;
        if (FUnknownPrivate::iidEqual(cid, kFakeProcessorId.toTUID())) {
            // setControllerClass lets the host find the controller's class from the processor.
            processor = owned(new FakeProcessor(&log));
            processor->setControllerClass(kFakeControllerId);
            object = static_cast<Vst::IComponent*>(processor.get());
        } else if (FUnknownPrivate::iidEqual(cid, kFakeControllerId.toTUID())) {
            controller = owned(new FakeController(&log));
            object = static_cast<Vst::IEditController*>(controller.get());
        }
        if (!object)
            return kNoInterface;
        // queryInterface gives the caller its own reference, while the IPtr keeps the factory's.
        return object->queryInterface(iid, obj);
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, IPluginFactory)
        QUERY_INTERFACE(iid, obj, IPluginFactory::iid, IPluginFactory)
        *obj = nullptr;
        return kNoInterface;
    }
    // Reference counting does nothing, since the factory lives in the fixture and outlives the
    // instance.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
};

class PluginInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // The clock lambda reads now, so tests move time by assigning to it.
        instance = std::make_unique<PluginInstance>(&factory, nullptr, [this] { return now; });
        ASSERT_TRUE(instance->create(error)) << error;
        // Both create and start must succeed, or the test stops here.
        ASSERT_TRUE(instance->start(SessionSetup{}, error)) << error;
    }

    void processBlock()
    {
        // Cleared first, so processorGot sees only what one 16-frame block delivered; input and
        // output share the same two buffers.
        factory.processor->applied.clear();
        float left[16] = {}, right[16] = {};
        void* in[] = {left, right};
        void* out[] = {left, right};
        ASSERT_TRUE(instance->process(in, out, 16));
    }

    // Needs an exact match of both id and value.
    bool processorGot(Vst::ParamID id, double value) const
    {
        for (const auto& entry : factory.processor->applied)
            if (entry.first == id && entry.second == value)
                return true;
        return false;
    }

    FakeFactory factory;
    double now = 100.0;
    std::unique_ptr<PluginInstance> instance;
};

TEST_F(PluginInstanceTest, SetsUpProcessorAndControllerInTheWrappersOrder)
{
    // The processor initializes before the controller, the controller takes the processor's state
    // before it gets a handler, and processing starts only after buses, setup and activation.
    const CallLog expected{
        "processor.initialize",         "controller.initialize",         "controller.connect",
        "processor.connect",            "controller.setComponentState",  "controller.setComponentHandler",
        "processor.setBusArrangements", "processor.setupProcessing",     "processor.setActive(1)",
        "processor.setProcessing(1)",
    };
    EXPECT_EQ(factory.log, expected);
    // setComponentState received exactly the processor's getState bytes.
    EXPECT_EQ(factory.controller->componentState, factory.processor->state);
    EXPECT_NE(factory.controller->handler(), nullptr);
    // The controller registers id 50 with kIsBypass, which classInfo is expected to find.
    EXPECT_TRUE(instance->classInfo().knowsBypass());
}

TEST_F(PluginInstanceTest, HostAutomationReachesControllerAndProcessor)
{
    instance->setParameter(5, 0.3);
    EXPECT_EQ(factory.controller->getParamNormalized(5), 0.3);
    processBlock();
    EXPECT_TRUE(processorGot(5, 0.3));
    processBlock();
    EXPECT_FALSE(processorGot(5, 0.3)) << "a value is queued for one block only";
}

TEST_F(PluginInstanceTest, AutomationIsKeptFromTheControllerDuringAndJustAfterAnEditGesture)
{
    Vst::IComponentHandler* handler = factory.controller->handler();
    // Opens a gesture on parameter 6 as the plug-in itself would.
    handler->beginEdit(6);
    handler->performEdit(6, 0.7);
    instance->setParameter(6, 0.2);
    // Neither the automation nor the performEdit changed the controller's value, which stays at
    // its default of 0.
    EXPECT_EQ(factory.controller->getParamNormalized(6), 0.0) << "gesture open";
    processBlock();
    EXPECT_TRUE(processorGot(6, 0.2)) << "the processor still gets the automation";

    handler->endEdit(6);
    // 0.1 s after the end the parameter is still held; at 0.16 s below it is released.
    now += 0.1;
    instance->setParameter(6, 0.4);
    EXPECT_EQ(factory.controller->getParamNormalized(6), 0.0) << "gesture ended 0.1 s ago";
    now += 0.06;
    instance->setParameter(6, 0.5);
    EXPECT_EQ(factory.controller->getParamNormalized(6), 0.5);
}

TEST_F(PluginInstanceTest, EditsMadeByThePluginGoToTheProcessorsNextBlock)
{
    // A plug-in edit goes through the handler and appears as a queued point in the next block.
    factory.controller->handler()->performEdit(12, 0.25);
    processBlock();
    EXPECT_TRUE(processorGot(12, 0.25));
}

TEST_F(PluginInstanceTest, OutputValuesReachTheControllerOnTheTimer)
{
    processBlock();
    // process reported 41 as 0.25, but the controller still shows its default.
    EXPECT_EQ(factory.controller->getParamNormalized(41), 0.0) << "not before the timer runs";
    instance->deliverOutputValues();
    EXPECT_EQ(factory.controller->getParamNormalized(41), 0.25);
    EXPECT_EQ(factory.controller->getParamNormalized(94), 0.5);
}

TEST_F(PluginInstanceTest, ShutsDownControllerBeforeProcessor)
{
    // Clears the setup calls, so only the teardown is compared.
    factory.log.clear();
    instance.reset();
    const CallLog expected{"processor.setProcessing(0)", "processor.setActive(0)",
                           "controller.setComponentHandler(null)", "controller.terminate", "processor.terminate"};
    EXPECT_EQ(factory.log, expected);
}

}  // namespace
