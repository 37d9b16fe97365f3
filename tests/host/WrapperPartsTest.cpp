/*
 * Tests the wrapper's pieces one by one. They cover a bounded FIFO of parameter edits, a guard
 * that holds automation during an edit gesture and for 150 ms after, a component handler that
 * feeds both and accumulates restart flags, and a timer that counts 20 ms ticks from audio frames.
 * Each clock is a lambda over a local now, so time is set exactly.
 */
#include "host/ComponentHandler.h"
#include "host/GestureGuard.h"
#include "host/OutputValueTimer.h"
#include "host/ParameterTransfer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Steinberg;
using namespace ZYQsonics::Host;

namespace {

TEST(ParameterTransfer, KeepsOrderAndDropsWhatDoesNotFit)
{
    // Capacity 3: the fourth push fails while three edits are queued, and a repeated id is kept as
    // a separate entry in FIFO order.
    ParameterTransfer transfer(3);
    EXPECT_TRUE(transfer.push(1, 0.1));
    // The third argument is a sample offset that pop returns, 7 here.
    EXPECT_TRUE(transfer.push(2, 0.2, 7));
    EXPECT_TRUE(transfer.push(1, 0.3));
    EXPECT_FALSE(transfer.push(4, 0.4));

    Vst::ParamID id = 0;
    double value = 0.0;
    int32 offset = -1;
    ASSERT_TRUE(transfer.pop(id, value, offset));
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(value, 0.1);
    ASSERT_TRUE(transfer.pop(id, value, offset));
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(offset, 7);
    EXPECT_TRUE(transfer.push(5, 0.5));  // room again after a pop
    ASSERT_TRUE(transfer.pop(id, value, offset));
    EXPECT_EQ(value, 0.3);
    ASSERT_TRUE(transfer.pop(id, value, offset));
    EXPECT_EQ(id, 5u);
    EXPECT_FALSE(transfer.pop(id, value, offset));
}

TEST(GestureGuard, HoldsAutomationDuringAGestureAndFor150MillisecondsAfter)
{
    double now = 10.0;
    GestureGuard guard([&now] { return now; });
    EXPECT_TRUE(guard.allows(6));

    guard.begin(6);
    EXPECT_FALSE(guard.allows(6));
    EXPECT_TRUE(guard.allows(7)) << "another parameter is not held";
    // A second begin nests, so one end leaves parameter 6 held however much time passes.
    guard.begin(6);
    guard.end(6);
    now = 20.0;
    EXPECT_FALSE(guard.allows(6)) << "a nested gesture is still open";
    now = 0.0;  // a clock origin that keeps the offsets below exact
    guard.end(6);

    struct Case {
        double after;
        bool allowed;
    };
    // The cut-off is 0.15 s after the last end: 0.149 is still held, 0.15 is allowed.
    const Case cases[] = {{0.0, false}, {0.1, false}, {0.149, false}, {0.15, true}, {1.0, true}};
    for (const auto& c : cases) {
        now = c.after;
        EXPECT_EQ(guard.allows(6), c.allowed) << c.after << " s after the end";
    }
}

TEST(GestureGuard, AnEndWithoutABeginHoldsNothing)
{
    double now = 0.0;
    GestureGuard guard([&now] { return now; });
    // An unmatched end does not start a hold period.
    guard.end(3);
    EXPECT_TRUE(guard.allows(3));
}

TEST(ComponentHandler, EditsReachTheTransferAndGesturesTheGuard)
{
    ParameterTransfer transfer;
    double now = 0.0;
    GestureGuard guard([&now] { return now; });
    ComponentHandler handler(transfer, guard);

    EXPECT_EQ(handler.beginEdit(6), kResultOk);
    EXPECT_FALSE(guard.allows(6));
    EXPECT_EQ(handler.performEdit(6, 0.7), kResultOk);
    // NaN is refused with kInvalidArgument and not queued.
    EXPECT_EQ(handler.performEdit(6, std::nan("")), kInvalidArgument);
    EXPECT_EQ(handler.endEdit(6), kResultOk);
    now = 0.2;
    EXPECT_TRUE(guard.allows(6));

    Vst::ParamID id = 0;
    double value = 0.0;
    int32 offset = 0;
    ASSERT_TRUE(transfer.pop(id, value, offset));
    EXPECT_EQ(id, 6u);
    EXPECT_EQ(value, 0.7);
    EXPECT_FALSE(transfer.pop(id, value, offset)) << "the NaN edit is not passed on";

    // Flags accumulate by OR: 8 | 2 = 10.
    handler.restartComponent(8);
    handler.restartComponent(2);
    EXPECT_EQ(handler.restartFlags(), 10);
}

TEST(OutputValueTimer, TicksEvery20MillisecondsOfAudio)
{
    // 48000 frames per second times 0.02 s gives 960 frames per tick.
    OutputValueTimer timer(48000.0);  // 960 frames per tick
    struct Step {
        int frames;
        int ticks;
    };
    // Frames carry over between calls: 512 + 447 = 959 gives no tick and the next single frame
    // makes 960 and one tick; 2880 frames give exactly three ticks, and zero frames give none.
    const Step steps[] = {{512, 0}, {447, 0}, {1, 1}, {960 * 3, 3}, {0, 0}, {959, 0}, {1, 1}};
    int index = 0;
    for (const auto& step : steps)
        EXPECT_EQ(timer.advance(step.frames), step.ticks) << "step " << index++;
}

}  // namespace
