/*
 * Drives the VST3 controller wrapper through its host-facing calls, with a fake for each party
 * around it. A component handler logs begin/perform/end edits and restart flags. A connection peer
 * keeps the binary payload of each message. An editor link records the values it is sent and can
 * claim or stall a gesture query. Each test gets a new controller initialised against a
 * HostApplication and an in-memory preferences provider, with the recording handler installed;
 * TearDown terminates and releases it. The tests cover the connect handshake, parameter
 * registration, routing of changes to host and editors, state round trips, cross-thread delivery,
 * the idle watchdog and refusal after terminate.
 */
#include "controller/LumentaController.h"
#include "effect/tables/ParameterIds.h"
#include "controller/VST3ControllerWrapper.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/Platform.h"
#include "presets/Preferences.h"
#include "presets/PresetManager.h"

#include "base/source/fstreamer.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using ZYQsonics::ZYQVST3ControllerWrapper;

namespace {

// Records the host edits the controller makes.
class RecordingHandler : public IComponentHandler {
public:
    // Each edit callback appends "kind id" to edits, so a test can compare the whole ordered
    // sequence with one vector.
    tresult PLUGIN_API beginEdit(ParamID id) override { return log("begin", id); }
    tresult PLUGIN_API performEdit(ParamID id, ParamValue) override { return log("perform", id); }
    tresult PLUGIN_API endEdit(ParamID id) override { return log("end", id); }
    // Only the last flags value is kept; tests read it right after the single call that should
    // trigger it.
    tresult PLUGIN_API restartComponent(int32 flags) override
    {
        restartFlags = flags;
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        // QUERY_INTERFACE returns from the function on a match, so the lines after it run only for
        // other interface ids.
        QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
        *obj = nullptr;
        return kNoInterface;
    }
    // Reference counting does nothing because the handler is a fixture member. The fixture
    // destroys it after TearDown has released the controller.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    // Returns kResultOk so the three edit callbacks can hand back its result directly.
    tresult log(const char* what, ParamID id)
    {
        edits.push_back(std::string(what) + " " + std::to_string(id));
        return kResultOk;
    }
    std::vector<std::string> edits;
    int32 restartFlags = 0;
};

// The processor side of the connection: keeps the data of every message it receives.
class RecordingPeer : public IConnectionPoint {
public:
    tresult PLUGIN_API connect(IConnectionPoint*) override { return kResultOk; }
    tresult PLUGIN_API disconnect(IConnectionPoint*) override { return kResultOk; }
    tresult PLUGIN_API notify(IMessage* message) override
    {
        const void* data = nullptr;
        uint32 size = 0;
        // Only messages that carry a binary "MyCntData" attribute are stored. Any other message is
        // still answered with kResultOk.
        if (message->getAttributes()->getBinary("MyCntData", data, size) == kResultOk) {
            const auto* bytes = static_cast<const uint8_t*>(data);
            received.emplace_back(bytes, bytes + size);
        }
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, IConnectionPoint::iid, IConnectionPoint)
        *obj = nullptr;
        return kNoInterface;
    }
    // Reference counting does nothing for the same reason as in the handler.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::vector<std::vector<uint8_t>> received;
};

// An open editor as the controller sees it.
class FakeEditor : public ZYQEditorLink {
public:
    // references rises on addRef and falls on release, so zero after detach or terminate shows the
    // controller balanced them.
    void linkAddRef() override { ++references; }
    void linkRelease() override { --references; }
    void setParameter(int32_t id, double value) override { values.emplace_back(id, value); }
    // The optional delay keeps the controller inside this call, which it makes while holding its
    // lock. Returning true for heldId claims the gesture, so the controller then sends the host
    // only performEdit.
    bool takeHostGesture(int32_t id) override
    {
        if (gestureDelay.count() > 0)
            std::this_thread::sleep_for(gestureDelay);
        return id == heldId;
    }
    // Set when the controller tells an attached editor it is going away; checked after terminate.
    void controllerGone() override { gone = true; }
    ZYQBaseEditor* productEditor() override { return nullptr; }

    int references = 0;
    // Defaults to -1, so takeHostGesture answers false for every id these tests use.
    int32_t heldId = -1;
    bool gone = false;
    std::chrono::milliseconds gestureDelay{0};
    std::vector<std::pair<int32_t, double>> values;
};

// Writes 40 little-endian doubles, all equal to value, followed by the bypass double, matching
// what setComponentState is fed here. A value of -1.0 stands for a fresh processor state whose
// values the controller ignores.
std::vector<uint8_t> processorState(double value, double bypassValue)
{
    MemoryStream stream;
    IBStreamer streamer(&stream, kLittleEndian);
    for (int i = 0; i < 40; ++i)
        streamer.writeDouble(value);
    streamer.writeDouble(bypassValue);
    return std::vector<uint8_t>(stream.getData(), stream.getData() + stream.getSize());
}

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller = new ZYQVST3ControllerWrapper();
        ASSERT_EQ(controller->initialize(&host), kResultOk);
        controller->setComponentHandler(&handler);
    }
    void TearDown() override
    {
        controller->terminate();
        controller->release();
    }

    void restoreProcessorState(double value, double bypassValue)
    {
        std::vector<uint8_t> bytes = processorState(value, bypassValue);
        // The stream reads straight from the vector's buffer, so bytes must stay alive until
        // setComponentState returns; both are locals of this call.
        MemoryStream stream(bytes.data(), static_cast<TSize>(bytes.size()));
        controller->setComponentState(&stream);
    }

    ZYQsonics::ScopedPreferences preferences{&memoryPreferences};
    ZYQsonics::MemoryPreferencesProvider memoryPreferences;
    ZYQVST3ControllerWrapper* controller = nullptr;
    HostApplication host;
    RecordingHandler handler;
    RecordingPeer peer;
};

}  // namespace

// Parameter 6 is set to 0.9 before connect, so the 0.5 found in the block shows the new-instance
// default replaced it.
TEST_F(ControllerTest, FreshInstanceSendsTheInitBlockAndKeepsItsDefault)
{
    controller->setParamNormalized(6, 0.9);
    ASSERT_EQ(controller->connect(&peer), kResultOk);
    ASSERT_EQ(peer.received.size(), 1u);
    const std::vector<uint8_t>& block = peer.received[0];
    // The block size and the first ten bytes are fixed expectations of the message layout. A
    // change to the layout must update these and the offset below together.
    ASSERT_EQ(block.size(), 346u);
    EXPECT_EQ(std::memcmp(block.data(), "_cinit_\0\x09\x2a", 10), 0);
    // The new-instance default (factory preset 0) replaced the value set before the connection.
    float outputLevel = 0;
    std::memcpy(&outputLevel, block.data() + 10 + 8 * 7 + 4, 4);
    EXPECT_EQ(outputLevel, 0.5f);

    // A fresh processor state carries no values: only its bypass is taken.
    restoreProcessorState(-1.0, 1.0);
    EXPECT_EQ(controller->getParamNormalized(6), 0.5);
    EXPECT_EQ(controller->getParamNormalized(kBypassParamId), 1.0);
}

TEST_F(ControllerTest, RestoredProjectSendsNoInitBlock)
{
    // Restoring a processor state before connect makes connect send no init block and keeps the
    // restored 0.25.
    restoreProcessorState(0.25, 0.0);
    ASSERT_EQ(controller->connect(&peer), kResultOk);
    EXPECT_TRUE(peer.received.empty());
    EXPECT_EQ(controller->getParamNormalized(6), 0.25);
    // A second connect on an already connected controller returns kResultFalse.
    EXPECT_EQ(controller->connect(&peer), kResultFalse);
}

TEST_F(ControllerTest, SecondInitialiseChangesNothing)
{
    controller->setParamNormalized(6, 0.8);
    // A repeated initialize returns kResultFalse and keeps the values and preset manager from the
    // first.
    EXPECT_EQ(controller->initialize(&host), kResultFalse);
    EXPECT_EQ(controller->getParamNormalized(6), 0.8);
    EXPECT_NE(controller->getPresetManager(), nullptr);
}

// Registration index and id agree only up to index 13 among these entries. Further on, index 40
// holds id 41, 43 holds 50 (the bypass), 44 holds 94, and 45/46 hold the hidden 91/92, so code
// must never use an index as an id.
TEST_F(ControllerTest, RegistersTheHostParametersInOrder)
{
    struct Expected {
        int32 index;
        ParamID id;
        int32 steps;
        double defaultValue;
        int32 flags;
    } expected[] = {
        {0, 0, 1, 1.0, ParameterInfo::kCanAutomate},   {1, 1, 0, 0.5, 0},
        {13, 13, 3, 0.35, ParameterInfo::kCanAutomate}, {40, 41, 0, 1e-5, ParameterInfo::kIsReadOnly},
        {42, 43, 0, 0.048, ParameterInfo::kIsReadOnly},
        {43, 50, 1, 0.0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass},
        {44, 94, 0, 0.0, ParameterInfo::kIsReadOnly},   {45, 91, 1, 0.0, ParameterInfo::kIsHidden},
        {46, 92, 1, 0.0, ParameterInfo::kIsHidden},
    };
    EXPECT_EQ(controller->getParameterCount(), 47);
    for (const Expected& e : expected) {
        ParameterInfo info{};
        ASSERT_EQ(controller->getParameterInfo(e.index, info), kResultOk) << e.index;
        EXPECT_EQ(info.id, e.id) << e.index;
        EXPECT_EQ(info.stepCount, e.steps) << e.index;
        EXPECT_EQ(info.defaultNormalizedValue, e.defaultValue) << e.index;
        EXPECT_EQ(info.flags, e.flags) << e.index;
    }
}

TEST_F(ControllerTest, RoutingOfParameterChanges)
{
    FakeEditor editor;
    controller->attachEditor(&editor);
    auto* product = static_cast<ZYQLumentaController*>(controller->getParametersController());
    struct Case {
        ParamID id;
        double value;
        tresult result;
        bool reachesEditors;
    } cases[] = {
        {6, 0.7, kResultOk, true},          {41, 0.3, kResultOk, true},
        {94, 0.5, kResultOk, false},        {80, 1.5, kResultOk, true},
        {200, 0.5, kResultFalse, false},    {5, std::nan(""), kResultFalse, false},
        {0xFFFFFFFFu, 0.5, kResultFalse, false},
    };
    // Each case clears the editor log, then checks both the return value and whether the value
    // reached the attached editor. Id 94 is accepted but not forwarded, 1.5 on id 80 is accepted
    // and forwarded, and unknown ids and NaN are refused.
    for (const Case& c : cases) {
        editor.values.clear();
        EXPECT_EQ(controller->setParamNormalized(c.id, c.value), c.result) << c.id;
        EXPECT_EQ(!editor.values.empty(), c.reachesEditors) << c.id;
    }
    EXPECT_EQ(controller->getParamNormalized(6), 0.7);
    EXPECT_EQ(product->value(6), 0.7);
    EXPECT_FLOAT_EQ(controller->getPresetManager()->getParameter(6), 0.7f);  // records hold floats
    // Outputs and messages have no parameter object of their own.
    EXPECT_EQ(controller->getParamNormalized(41), 1e-5);
    // Detaching must drop every reference the controller took on the editor.
    controller->detachEditor(&editor);
    EXPECT_EQ(editor.references, 0);
}

TEST_F(ControllerTest, PlugInSideChangesMakeHostEditsOnlyForHostParameters)
{
    // setParameter is the plug-in-side path. Only id 6 and the bypass (id 50) produce
    // begin/perform/end for the host, while the GUI scale and the output meter produce no host
    // edit.
    controller->setParameter(6, 0.7);
    controller->setParameter(kBypassParamId, 1.0);
    controller->setParameter(kGuiScaleId, 1.5);
    controller->setParameter(kOutputMeterId, 0.2);
    std::vector<std::string> expected = {"begin 6", "perform 6", "end 6", "begin 50", "perform 50", "end 50"};
    EXPECT_EQ(handler.edits, expected);
    EXPECT_EQ(controller->getPresetManager()->bypass(), 1);
}

TEST_F(ControllerTest, AnEditorThatHoldsTheGestureTakesOverBeginAndEnd)
{
    FakeEditor editor;
    // A held gesture on id 6 leaves only performEdit for the host.
    editor.heldId = 6;
    controller->attachEditor(&editor);
    controller->setParameter(6, 0.7);
    EXPECT_EQ(handler.edits, std::vector<std::string>{"perform 6"});
    controller->detachEditor(&editor);
}

TEST_F(ControllerTest, GetStateGivesUpWhileTheLockIsHeld)
{
    FakeEditor editor;
    editor.gestureDelay = std::chrono::milliseconds(400);
    // This thread enters setParameter, which keeps the controller lock during the editor's 400 ms
    // gesture delay. After 100 ms the main thread calls getState, which must give up with
    // kResultFalse in under 300 ms rather than wait out the delay.
    std::thread holder([&] {
        controller->attachEditor(&editor);  // this thread becomes the GUI thread
        controller->setParameter(6, 0.7);   // holds the lock while asking the editor
        controller->detachEditor(&editor);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    MemoryStream stream;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(controller->getState(&stream), kResultFalse);
    auto waited = std::chrono::steady_clock::now() - start;
    holder.join();
    EXPECT_LT(waited, std::chrono::milliseconds(300));
    // Once the holder has joined, the lock is free and getState writes the full state of the
    // expected fixed size.
    EXPECT_EQ(controller->getState(&stream), kResultOk);
    EXPECT_EQ(stream.getSize(), 5161);
}

TEST_F(ControllerTest, ControllerStateRoundTripAndRefusal)
{
    // Saves with parameter 15 at 0.75, moves it to 0.25, then restores. The value comes back, and
    // the restore reaches the host as edits.
    controller->setParamNormalized(15, 0.75);
    MemoryStream saved;
    ASSERT_EQ(controller->getState(&saved), kResultOk);
    controller->setParamNormalized(15, 0.25);
    handler.edits.clear();
    saved.seek(0, IBStream::kIBSeekSet, nullptr);
    ASSERT_EQ(controller->setState(&saved), kResultOk);
    EXPECT_EQ(controller->getParamNormalized(15), 0.75);
    EXPECT_FALSE(handler.edits.empty());  // the restored values reach the host as edits

    // A stream of text bytes is refused, and the value from the earlier restore stays.
    char garbage[64] = "not a state";
    MemoryStream bad(garbage, sizeof(garbage));
    EXPECT_EQ(controller->setState(&bad), kResultFalse);
    EXPECT_EQ(controller->getParamNormalized(15), 0.75);

    handler.edits.clear();
    MemoryStream empty;
    EXPECT_EQ(controller->setState(&empty), kResultOk) << "an empty read succeeds";
    EXPECT_EQ(controller->getParamNormalized(15), 0.75);
    EXPECT_TRUE(handler.edits.empty()) << "and applies nothing";
}

TEST_F(ControllerTest, EchoesFromOtherThreadsWaitForTheIdleTick)
{
    FakeEditor first, second;
    controller->attachEditor(&first);
    controller->attachEditor(&second);
    // Changes made off the editor thread are not passed to editors at once. They wait until
    // onEditorIdle, which here runs on the test thread.
    std::thread worker([&] {
        for (double v : {0.1, 0.2, 0.3})
            controller->setParamNormalized(20, v);
        controller->setParamNormalized(41, 0.4);
        controller->setParamNormalized(200, 0.5);
    });
    worker.join();
    EXPECT_TRUE(first.values.empty());
    controller->onEditorIdle();
    // Each attached editor gets only the last value per id (0.3 for 20) plus 41, and the unknown
    // id 200 is dropped.
    for (FakeEditor* editor : {&first, &second}) {
        std::vector<std::pair<int32_t, double>> values = editor->values;
        // Sorting makes the comparison independent of the order in which the idle tick delivers.
        std::sort(values.begin(), values.end());
        std::vector<std::pair<int32_t, double>> expected = {{20, 0.3}, {41, 0.4}};
        EXPECT_EQ(values, expected);
    }
    controller->detachEditor(&first);
    controller->detachEditor(&second);
}

TEST_F(ControllerTest, WatchdogReportsStoppedProcessingOnTheSixteenthQuietTick)
{
    FakeEditor editor;
    controller->attachEditor(&editor);
    // Moving the processing parameter counts as a heartbeat, so the next tick sees activity and
    // starts the quiet count from zero.
    controller->setParamNormalized(kProcessingParamId, 0.5);
    controller->onEditorIdle();  // the heartbeat moved
    auto stoppedReports = [&] {
        // The pair is built as int32_t and double so it compares equal to the elements of values.
        return std::count(editor.values.begin(), editor.values.end(), std::make_pair(int32_t(93), 1.0));
    };
    for (int tick = 1; tick <= 15; ++tick)
        controller->onEditorIdle();
    EXPECT_EQ(stoppedReports(), 0);
    // The sixteenth quiet tick reports id 93 as 1.0 once. The next sixteen add exactly one more
    // report, not one per tick.
    controller->onEditorIdle();
    EXPECT_EQ(stoppedReports(), 1);
    for (int tick = 1; tick <= 16; ++tick)
        controller->onEditorIdle();
    EXPECT_EQ(stoppedReports(), 2);
    controller->detachEditor(&editor);
}

TEST_F(ControllerTest, PreferencesByIndex)
{
    // Preference 80 set to 0.0 is stored as -1.0 yet reads back as 0.0, so the controller converts
    // between its value and the stored number. Index 78 set to 3.0 reads back as 1.0.
    controller->setPreference(80, 0.0);
    double stored = 0;
    ASSERT_TRUE(getUserDefaultsNumber(80, &stored));
    EXPECT_EQ(stored, -1.0);
    double value = 0.7;
    controller->getPreference(80, &value);
    EXPECT_EQ(value, 0.0);
    controller->setPreference(78, 3.0);
    controller->getPreference(78, &value);
    EXPECT_EQ(value, 1.0);
    value = 0.7;
    // A preference that was never stored leaves the caller's value as it was (0.7).
    controller->getPreference(77, &value);  // never stored
    EXPECT_EQ(value, 0.7);
}

TEST_F(ControllerTest, MessagesViewsAndTexts)
{
    IPtr<HostMessage> latency = owned(new HostMessage());
    latency->setMessageID("LatencyChanged");
    // A "LatencyChanged" message makes the controller call restartComponent with flags 10. A null
    // message returns kInvalidArgument.
    controller->notify(latency);
    EXPECT_EQ(handler.restartFlags, 10);
    EXPECT_EQ(controller->notify(nullptr), kInvalidArgument);

    EXPECT_EQ(controller->createView("Editor"), nullptr);

    String128 text{};
    // The text for kMfFreq depends on kMfTimes10. The same normalized 0.5 reads 2.60kHz with the
    // multiplier at 0.6 and 260Hz at 0.4.
    controller->setParamNormalized(kMfTimes10, 0.6);
    ASSERT_EQ(controller->getParamStringByValue(kMfFreq, 0.5, text), kResultOk);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(text)), u"2.60kHz");
    controller->setParamNormalized(kMfTimes10, 0.4);
    controller->getParamStringByValue(kMfFreq, 0.5, text);
    EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(text)), u"260Hz");
}

TEST_F(ControllerTest, AfterTerminateEveryCallIsRefused)
{
    FakeEditor editor;
    controller->attachEditor(&editor);
    // terminate tells the attached editor the controller is gone and drops its reference.
    // Afterwards each call is refused or returns null, setParameter makes no host edit, and a
    // second terminate still returns kResultOk.
    ASSERT_EQ(controller->terminate(), kResultOk);
    EXPECT_TRUE(editor.gone);
    EXPECT_EQ(editor.references, 0);
    MemoryStream stream;
    EXPECT_EQ(controller->setParamNormalized(6, 0.5), kResultFalse);
    EXPECT_EQ(controller->getState(&stream), kResultFalse);
    EXPECT_EQ(controller->setState(&stream), kResultFalse);
    EXPECT_EQ(controller->connect(&peer), kResultFalse);
    EXPECT_EQ(controller->getPresetManager(), nullptr);
    EXPECT_EQ(controller->createView("editor"), nullptr);
    controller->setParameter(6, 0.5);
    EXPECT_TRUE(handler.edits.empty());
    EXPECT_EQ(controller->terminate(), kResultOk);
}
