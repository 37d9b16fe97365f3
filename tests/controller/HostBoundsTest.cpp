// What the edit controller writes into a host's fixed buffers and what it allocates for a host's
// stream stay bounded, whatever value, id or stream size the host hands it.
#include "controller/EditorLink.h"
#include "controller/VST3ControllerWrapper.h"
#include "effect/tables/ParameterIds.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/Platform.h"
#include "tests/support/CountingAllocator.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/base/ibstream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using ZYQsonics::ZYQVST3ControllerWrapper;

namespace {

// Fill value for the guard area; any other value found there after a call means the controller
// wrote past the 128-unit text.
constexpr char16 kGuardFill = 0xBEEF;

// A host's text buffer with room behind it that must stay as it was.
struct GuardedText {
    // guard follows text in the same struct, and both are char16 arrays, so a write that overruns
    // text lands in guard.
    GuardedText() { std::fill(std::begin(guard), std::end(guard), kGuardFill); }
    bool guardIntact() const
    {
        return std::all_of(std::begin(guard), std::end(guard), [](char16 c) { return c == kGuardFill; });
    }
    // Requires a zero somewhere within the 128 units of text, so the host can read the text
    // without running past its buffer.
    bool terminated() const { return std::find(std::begin(text), std::end(text), char16(0)) != std::end(text); }

    String128 text;
    char16 guard[64];
};

// An open editor that, asked about a gesture, keeps the controller lock held until released.
class LockHoldingEditor : public ZYQEditorLink {
public:
    void linkAddRef() override {}
    void linkRelease() override {}
    void setParameter(int32_t, double) override {}
    // The controller makes this query with its lock held, so blocking here keeps the lock busy
    // until release(). holding is set first so waitUntilHolding can return. Returning false leaves
    // begin/end to the host.
    bool takeHostGesture(int32_t) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        holding = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
        return false;
    }
    void controllerGone() override {}
    ZYQBaseEditor* productEditor() override { return nullptr; }

    void waitUntilHolding()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return holding; });
    }
    // Must be called before the holder thread is joined; otherwise setParameter never returns and
    // the join waits forever.
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    bool released = false;
};

// A stream that reports a size of its choosing at its end and reads as zeros; it records reads.
class ClaimingStream : public IBStream {
public:
    // claimedSize is both the end used by seeks from the end and the cap on reads; no data backs
    // it.
    explicit ClaimingStream(int64 claimedSize) : size(claimedSize) {}

    // Each call counts as a read even when it returns nothing. count is clamped to zero once
    // position reaches or passes the claimed end, so memset never gets a negative length.
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        ++reads;
        const int32 count = static_cast<int32>(std::max<int64>(0, std::min<int64>(numBytes, size - position)));
        std::memset(buffer, 0, static_cast<size_t>(count));
        position += count;
        if (numBytesRead)
            *numBytesRead = count;
        return kResultOk;
    }
    tresult PLUGIN_API write(void*, int32, int32*) override { return kResultFalse; }
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override
    {
        // Any mode other than set or current is taken relative to the claimed size, so seeking to
        // the end reports claimedSize.
        position = mode == kIBSeekSet ? pos : mode == kIBSeekCur ? position + pos : size + pos;
        if (result)
            *result = position;
        return kResultOk;
    }
    tresult PLUGIN_API tell(int64* pos) override
    {
        if (pos)
            *pos = position;
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, IBStream::iid, IBStream)
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    int reads = 0;

private:
    int64 size;
    int64 position = 0;
};

class HostBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller = new ZYQVST3ControllerWrapper();
        ASSERT_EQ(controller->initialize(&host), kResultOk);
    }
    void TearDown() override
    {
        controller->terminate();
        controller->release();
    }

    // Collects the registered ids in host index order through getParameterInfo.
    std::vector<ParamID> registeredIds()
    {
        std::vector<ParamID> ids;
        for (int32 i = 0; i < controller->getParameterCount(); ++i) {
            ParameterInfo info{};
            controller->getParameterInfo(i, info);
            ids.push_back(info.id);
        }
        return ids;
    }

    // Every id, registered or not, with every kind of value a host may ask about: the text fits.
    void expectTextsWithinTheHostBuffer(const char* path)
    {
        const double inf = std::numeric_limits<double>::infinity();
        // The values include signed zeros, values outside 0..1, magnitudes whose full decimal form
        // runs past a hundred digits, the largest, lowest and smallest denormal doubles, NaN of
        // both signs and both infinities.
        const double values[] = {0.0,
                                 0.5,
                                 1.0,
                                 -0.0,
                                 -1.0,
                                 2.0,
                                 1e122,
                                 -1e121,
                                 1e300,
                                 -1e300,
                                 std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::lowest(),
                                 std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 -std::numeric_limits<double>::quiet_NaN(),
                                 inf,
                                 -inf};
        std::vector<ParamID> ids = registeredIds();
        const size_t registered = ids.size();
        // Ids between and past the registered ones must return kResultFalse and still leave the
        // guard untouched.
        for (ParamID unregistered : {40u, 44u, 49u, 51u, 93u, 170u, 200u, 0xFFFFFFFFu})
            ids.push_back(unregistered);
        for (size_t i = 0; i < ids.size(); ++i) {
            for (double value : values) {
                GuardedText out;
                // The first `registered` entries of ids came from the controller, so only those
                // should succeed.
                const tresult expected = i < registered ? kResultOk : kResultFalse;
                EXPECT_EQ(controller->getParamStringByValue(ids[i], value, out.text), expected)
                    << path << ": id " << ids[i] << ", value " << value;
                EXPECT_TRUE(out.guardIntact()) << path << ": id " << ids[i] << ", value " << value;
                // Termination is checked only on success, since a refused call has no text to
                // terminate.
                if (expected == kResultOk) {
                    EXPECT_TRUE(out.terminated()) << path << ": id " << ids[i] << ", value " << value;
                }
            }
        }
    }

    ZYQsonics::ScopedPreferences preferences{&memoryPreferences};
    ZYQsonics::MemoryPreferencesProvider memoryPreferences;
    ZYQVST3ControllerWrapper* controller = nullptr;
    HostApplication host;
};

}  // namespace

TEST_F(HostBoundsTest, ParameterTextsStayWithinTheHostBuffer)
{
    expectTextsWithinTheHostBuffer("product texts");

    // While the controller lock is busy the texts come from the parameter objects themselves.
    LockHoldingEditor editor;
    // The holder thread parks inside the editor's gesture query with the lock held.
    // waitUntilHolding makes sure that has happened before the second pass starts.
    std::thread holder([&] {
        controller->attachEditor(&editor);  // this thread becomes the GUI thread
        controller->setParameter(6, 0.7);   // asks the editor with the controller lock held
        controller->detachEditor(&editor);
    });
    editor.waitUntilHolding();
    expectTextsWithinTheHostBuffer("parameter objects");
    // Releasing before join lets setParameter finish, so the holder thread can detach and end.
    editor.release();
    holder.join();
}

TEST_F(HostBoundsTest, StandardParameterTextsShowTheNearestEndOfTheRange)
{
    // Values outside the range show as the nearest end: processing reads 1.0000 for 1e122 and
    // 0.0000 for -1e121. NaN reads 0.0000, the bypass reads On for 1e122, and preset-in reads Off
    // for -1e121.
    struct Case {
        ParamID id;
        double value;
        std::u16string text;
    } cases[] = {
        {kProcessingParamId, 0.25, u"0.2500"}, {kProcessingParamId, 1e122, u"1.0000"},
        {kProcessingParamId, -1e121, u"0.0000"}, {kProcessingParamId, std::nan(""), u"0.0000"},
        {kBypassParamId, 1e122, u"On"},        {kPresetInParamId, -1e121, u"Off"},
    };
    for (const Case& c : cases) {
        String128 text{};
        ASSERT_EQ(controller->getParamStringByValue(c.id, c.value, text), kResultOk) << c.id << " " << c.value;
        EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(text)), c.text) << c.id << " " << c.value;
    }
}

TEST_F(HostBoundsTest, ControllerStateSizeIsCheckedBeforeAnythingIsAllocated)
{
    // kMiB is 2^20 bytes and kGiB is 2^30, so kGiB << 10 is 2^40, the 1 TiB case.
    constexpr int64 kMiB = 1 << 20;
    constexpr int64 kGiB = kMiB << 10;
    struct Case {
        const char* name;
        int64 claimedSize;
        bool read;
    } cases[] = {
        {"1 MiB is read", kMiB, true},
        {"1 MiB and a byte", kMiB + 1, false},
        {"2 GiB less a byte", 2 * kGiB - 1, false},
        {"2 GiB", 2 * kGiB, false},
        {"1 TiB", kGiB << 10, false},
    };
    // Parameter 15 is set first so each refused setState can be shown to leave it at 0.75.
    controller->setParamNormalized(15, 0.75);
    for (const Case& c : cases) {
        ClaimingStream stream(c.claimedSize);
        int allocations = 0;
        {
            CountingAllocator counter;
            // Zeros are no controller state, so every case is refused; the large ones unread.
            EXPECT_EQ(controller->setState(&stream), kResultFalse) << c.name;
            allocations = counter.allocations();
        }
        // Only the exact 1 MiB claim is read. One byte more and every larger claim must be refused
        // before any read.
        EXPECT_EQ(stream.reads > 0, c.read) << c.name;
        // The allocation count is checked only for unread cases, since reading the 1 MiB stream
        // may allocate.
        if (!c.read) {
            EXPECT_EQ(allocations, 0) << c.name;
        }
        EXPECT_EQ(controller->getParamNormalized(15), 0.75) << c.name;
    }
}
