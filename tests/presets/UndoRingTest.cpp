/*
 * Checks the undo ring against a plain-list model of the same history, then checks undo and redo
 * as the preset manager drives them on a fake clock. The ring test sends random edits, undos and
 * redos to both and compares count and cursor after each one. The manager tests pin down the
 * 32-step limit, the 499 ms merge window for coalescing changes, gestures as separate steps, redo
 * dropped by a new change, and preset loads as undoable steps.
 */
#include "presets/UndoRing.h"

#include "effect/tables/ParameterIds.h"
#include "presets/PresetManager.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace presets_test;

namespace {

// Encodes n in the first parameter as n / 1000, so 899 becomes 0.899; live and reference carry the
// same value.
ZYQUndoSnapshot stateNumbered(int n) {
    ZYQUndoSnapshot snapshot;
    snapshot.live = makeRecord("s", 0.0f);
    snapshot.live.params[0] = static_cast<float>(n) * 0.001f;
    snapshot.reference = snapshot.live;
    return snapshot;
}

// Reverses stateNumbered, rounding to the nearest integer so float error in 0.899f still gives
// 899.
int numberOf(const ZYQUndoSnapshot& snapshot) {
    return static_cast<int>(snapshot.live.params[0] * 1000.0f + 0.5f);
}

// The undo history as a plain list: what the ring must behave like.
struct ReferenceHistory {
    struct Step {
        int before, after;
    };
    std::vector<Step> steps;
    // Index of the next step to redo; the steps before it are the ones undo can reach.
    int cursor = 0;
    // Whether the newest step came from a coalescing change and may still absorb the next one;
    // undo and redo in the test clear it.
    bool merge = false;
    // Time of the last coalescing change; non-coalescing changes leave it as is and clear merge.
    uint64_t lastPush = 0;

    // Keeps at most 32 steps and cuts off any steps after the cursor before appending. For
    // example, at cursor 32 of 32 the oldest step is erased, the cursor drops to 31, and the new
    // step brings it back to 32.
    void push(Step step, bool mergeable) {
        if (cursor == 32) {
            steps.erase(steps.begin());
            cursor = 31;
        }
        steps.resize(static_cast<size_t>(cursor));
        steps.push_back(step);
        ++cursor;
        merge = mergeable;
    }
    void record(bool coalesce, int before, int after, uint64_t now) {
        if (before == after) return;
        if (!coalesce) return push({before, after}, false);
        // Extends the last step only when that step was coalescing, nothing is waiting to be
        // redone, and at most 499 ms have passed, so a gap of 499 merges and 500 does not. The
        // subtraction is unsigned, so a time earlier than lastPush wraps to a huge gap and never
        // merges.
        if (merge && !steps.empty() && cursor == static_cast<int>(steps.size()) && now - lastPush <= 499)
            steps.back().after = after;
        else
            push({before, after}, true);
        lastPush = now;
    }
};

TEST(UndoRingTest, BehavesLikeAPlainHistoryOverRandomSequences) {
    std::mt19937 random(1234);
    for (int run = 0; run < 50; ++run) {
        ZYQUndoRing ring;
        ReferenceHistory model;
        int state = 0, next = 1;
        uint64_t now = 1000;
        for (int op = 0; op < 300; ++op) {
            // Kinds 0 to 2 record a change, 3 and 4 undo, and 5 redoes, so half the operations are
            // edits and undo comes twice as often as redo.
            const int kind = static_cast<int>(random() % 6);
            // Gaps of 0 to 799 ms fall on both sides of the 499 ms merge window.
            now += random() % 800;
            if (kind <= 2) {  // a single change, a gesture or a change that changes nothing
                const bool coalesce = kind != 1;
                // Half of the kind-2 operations record a change back to the current state, which
                // neither side may store. Otherwise next supplies a number not yet used in this
                // run, since it stays far below 900.
                const int after = kind == 2 && random() % 2 ? state : next++ % 900;
                ring.open(coalesce, stateNumbered(state));
                // Arguments are evaluated before the call, so the comma expression gives the order
                // open, close, recordChange.
                ring.recordChange((ring.close(), stateNumbered(after)), now);
                model.record(coalesce, state, after, now);
                state = after;
            } else if (kind == 3 || kind == 4) {
                ASSERT_EQ(ring.canUndo(), model.cursor > 0);
                if (const ZYQUndoEntry* entry = ring.undoEntry()) {
                    ASSERT_EQ(numberOf(entry->before), model.steps[model.cursor - 1].before);
                    state = numberOf(entry->before);
                    ring.stepBack();
                    --model.cursor;
                    // After an undo or redo the next change starts a new step, so the model stops
                    // merging too.
                    model.merge = false;
                }
            } else {
                ASSERT_EQ(ring.canRedo(), model.cursor < static_cast<int>(model.steps.size()));
                if (const ZYQUndoEntry* entry = ring.redoEntry()) {
                    ASSERT_EQ(numberOf(entry->after), model.steps[model.cursor].after);
                    state = numberOf(entry->after);
                    ring.stepForward();
                    ++model.cursor;
                    model.merge = false;
                }
            }
            // Comparing count and cursor after every operation ties any divergence to the run and
            // operation that caused it.
            ASSERT_EQ(ring.count(), static_cast<int>(model.steps.size())) << "run " << run << " op " << op;
            ASSERT_EQ(ring.cursor(), model.cursor) << "run " << run << " op " << op;
        }
    }
}

TEST(UndoRingTest, AClockThatWentBackNeverMerges) {
    ZYQUndoRing ring;
    ring.open(true, stateNumbered(0));
    ring.close();
    // The second time is below the first. As 64-bit unsigned values, 0x10 minus 0xFFFFFFF0 is
    // close to 2^64, far beyond 499 ms, so two separate steps are expected.
    ring.recordChange(stateNumbered(1), 0xFFFFFFF0u);
    ring.open(true, stateNumbered(1));
    ring.close();
    ring.recordChange(stateNumbered(2), 0x10u);  // a 32-bit clock would have wrapped here
    EXPECT_EQ(ring.count(), 2);
}

// Undo through the preset manager, on a fake clock.
class ManagerUndoTest : public ::testing::Test {
protected:
    // A coalescing change made afterMs after the previous one on the fake clock.
    void singleChange(uint32_t id, double value, uint64_t afterMs) {
        env.clock.advance(afterMs);
        manager.beginChange(true);
        manager.setParameter(id, value);
        manager.endChange();
    }
    // A non-coalescing change opened twice and closed twice; the tests expect it to make exactly
    // one step, as 33 calls give 32 undos below.
    void gesture(uint32_t id, double value, uint64_t afterMs) {
        env.clock.advance(afterMs);
        manager.beginChange(false);
        manager.beginChange(false);
        manager.setParameter(id, value);
        manager.endChange();
        manager.endChange();
    }

    PresetEnvironment env;
    RecordingController controller;
    ZYQPresetManager manager{&controller};
};

TEST_F(ManagerUndoTest, KeepsTheLast32Steps) {
    for (int i = 1; i <= 33; ++i) gesture(6, i * 0.01, 10);
    int undone = 0;
    while (manager.canUndo()) {
        manager.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 32);
    // The step from the starting value to 0.01 was dropped when the 33rd step arrived, so undo
    // stops at 0.01.
    EXPECT_FLOAT_EQ(manager.liveRecord().params[6], 0.01f) << "the first change is out of reach";
}

TEST_F(ManagerUndoTest, SingleChangesMergeWithin499Ms) {
    const struct {
        uint64_t gap;
        int steps;
    } cases[] = {{300, 1}, {499, 1}, {500, 2}, {600, 2}};
    for (const auto& c : cases) {
        RecordingController sink;
        ZYQPresetManager fresh(&sink);
        env.clock.advance(10000);
        fresh.beginChange(true);
        fresh.setParameter(7, 1.0);
        fresh.endChange();
        env.clock.advance(c.gap);
        fresh.beginChange(true);
        fresh.setParameter(8, 1.0);
        fresh.endChange();
        EXPECT_EQ(fresh.undoRing().count(), c.steps) << c.gap;
        fresh.undo();
        if (c.steps == 1) {
            // With one merged step, a single undo reverts both parameters 7 and 8, so parameter 7
            // is back at 0.
            EXPECT_FLOAT_EQ(fresh.liveRecord().params[7], 0.0f) << c.gap;
        }
    }
}

// A gesture step does not absorb the next change, even one 100 ms later, inside the merge window.
TEST_F(ManagerUndoTest, AGestureThenASingleChangeMakeTwoSteps) {
    gesture(6, 0.2, 10);
    singleChange(7, 1.0, 100);
    EXPECT_EQ(manager.undoRing().count(), 2);
}

TEST_F(ManagerUndoTest, AChangeAfterAnUndoIsPushedAndDropsTheRedo) {
    singleChange(7, 1.0, 1000);
    singleChange(8, 1.0, 1000);
    manager.undo();
    ASSERT_TRUE(manager.canRedo());
    // Only 100 ms after the previous change, yet pushed as a new step because the undo left a step
    // to redo; the new step replaces it, leaving 2.
    singleChange(9, 1.0, 100);
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoRing().count(), 2);
    manager.undo();
    EXPECT_FLOAT_EQ(manager.liveRecord().params[9], 0.0f);
    EXPECT_FLOAT_EQ(manager.liveRecord().params[7], 1.0f);
}

TEST_F(ManagerUndoTest, NothingIsRecordedForAGestureThatEndsWhereItStarted) {
    const float start = manager.liveRecord().params[6];
    manager.beginChange(false);
    manager.setParameter(6, 0.9);
    // The gesture goes to 0.9 and comes back within 0.000004 of where it started; the test expects
    // this to count as no change.
    manager.setParameter(6, start + 0.000004);
    manager.endChange();
    EXPECT_FALSE(manager.canUndo());
}

TEST_F(ManagerUndoTest, UndoWaitsForAnOpenGesture) {
    gesture(6, 0.2, 10);
    manager.beginChange(false);
    manager.undo();
    EXPECT_FLOAT_EQ(manager.liveRecord().params[6], 0.2f);
    manager.endChange();
    manager.undo();
    // The undo issued while the change was open left 0.2; only the undo after endChange restores
    // 0.5, the fresh manager's value.
    EXPECT_FLOAT_EQ(manager.liveRecord().params[6], 0.5f);
}

TEST_F(ManagerUndoTest, UndoOfAPresetLoadRestoresThePlaceAndSendsAllParameters) {
    manager.selectCategory(1);
    manager.selectPreset(3);
    // Clears earlier sends so the checks below cover only what the undo sends.
    controller.sent.clear();
    manager.undo();
    EXPECT_STREQ(manager.liveRecord().name, "Default");
    EXPECT_EQ(manager.currentCategory(), 1);
    EXPECT_EQ(manager.currentPresetIndex(), 0);
    // The undo sends all 42 parameters, starting with kPresetInParamId and ending with
    // kPresetOutParamId.
    ASSERT_EQ(controller.sent.size(), 42u);
    EXPECT_EQ(controller.sent.front().first, kPresetInParamId);
    EXPECT_EQ(controller.sent.back().first, kPresetOutParamId);
    // Holds when at most one step remains before the cursor, so selecting the category made no
    // more than one step.
    EXPECT_FALSE(manager.canUndo() && manager.undoRing().cursor() > 1);

    manager.redo();
    EXPECT_STREQ(manager.liveRecord().name, "Heavy Drums");
    EXPECT_EQ(manager.currentPresetIndex(), 3);
}

TEST_F(ManagerUndoTest, APresetOperationAbandonsAnOpenChange) {
    manager.beginChange(false);
    manager.setParameter(6, 0.9);
    // Selecting a preset while a gesture is open brings the nesting back to 0 and leaves one step
    // in the ring.
    manager.selectPreset(2);
    EXPECT_EQ(manager.undoRing().nesting(), 0);
    EXPECT_EQ(manager.undoRing().count(), 1);
    manager.endChange();  // the gesture's own end finds nothing open
    EXPECT_EQ(manager.undoRing().count(), 1);
}

}  // namespace
