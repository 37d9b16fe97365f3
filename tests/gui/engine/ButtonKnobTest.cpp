// Buttons, knob and switch: mouse sequences with the values and edit calls they produce, and
// the frame each draws from its bitmap.
#include "ControlFakes.h"
#include "RecordingDrawContext.h"
#include "effect/tables/ProductTables.h"
#include "gui/engine/ZYQAnimKnob.h"
#include "gui/engine/ZYQHorizontalSwitch.h"
#include "gui/engine/ZYQKickButton.h"
#include "gui/engine/ZYQOnOffButton.h"

#include <gtest/gtest.h>

using namespace fakes;

namespace {

// Left mouse button flag. Nearly every press and move below passes it, either alone or or-ed with
// a modifier.
constexpr int32_t L = kZYQLeftButton;

// Sets the global knob mode for one test and resets it to 0 at scope exit, so a failing
// expectation cannot leave circular mode on for the tests that follow.
struct KnobModeGuard {
    explicit KnobModeGuard(int32_t mode) { gKnobMode = mode; }
    ~KnobModeGuard() { gKnobMode = 0; }
};

// A parameter with three steps.
int32_t steppedTag() {
    // Scans parameter ids 0 to 39 for the first one with exactly three steps and returns -1 if
    // none has. The stepped wheel cases therefore rely on the product tables holding such a
    // parameter.
    for (int32_t id = 0; id < 40; ++id)
        if (getParameterStepCount(id) == 3)
            return id;
    return -1;
}

// RecordingPeer inherits two peer interfaces, so the member is named through ZYQEngineTextEdit,
// the base that attachPeer attaches through. The static_cast relies on the caller naming the
// control's real type.
template <typename T>
T* controlOf(const std::unique_ptr<RecordingPeer>& peer) {
    return static_cast<T*>(peer->ZYQEngineTextEdit::control);
}

TEST(OnOffButton, ClickTogglesAndKeepsTheEditOpenUntilMouseUp) {
    struct Case {
        double start;
        double after;
    } cases[] = {{0.49, 1.}, {0.5, 0.}, {0., 1.}, {1., 0.}};
    for (const Case& c : cases) {
        Log log;
        auto peer = attachPeer(new ZYQOnOffButton({0, 0, 20, 20}, 45, nullptr), log);
        auto* button = controlOf<ZYQOnOffButton>(peer);
        button->setValue(c.start);
        // Clearing after setValue keeps the setup's own peer calls out of the comparison.
        log.clear();
        EXPECT_EQ(button->onMouseDown({5, 5}, L), kZYQMouseHandled);
        EXPECT_EQ(button->getValue(), c.after) << "from " << c.start;
        EXPECT_TRUE(button->isEditing());
        EXPECT_EQ(button->onMouseUp({5, 5}, 0), kZYQMouseHandled);
        // The edit spans the whole click. Begin, the new value and redraw come from onMouseDown,
        // and end comes only from onMouseUp.
        EXPECT_EQ(log, (Log{"begin", "valueChanged " + number(c.after), "redraw", "end"})) << "from " << c.start;
    }
}

TEST(OnOffButton, RightClickIsNotHandled) {
    ZYQOnOffButton button({0, 0, 20, 20}, 45, nullptr);
    EXPECT_EQ(button.onMouseDown({5, 5}, kZYQRightButton), kZYQMouseNotHandled);
    EXPECT_FALSE(button.isEditing());
}

// A distance of 0.05 leaves the value alone, while 0.2 or 0.5 flips it. Positive distances only
// turn the button off and negative ones only turn it on, so the cases (1, -0.5) and (0, 0.5) stay
// where they were.
TEST(OnOffButton, WheelSwitchesOnlyPastAThresholdButAlwaysReportsAnEdit) {
    struct Case {
        double start;
        float distance;
        double after;
    } cases[] = {{1., 0.05f, 1.}, {1., 0.2f, 0.}, {1., -0.5f, 1.}, {0., -0.2f, 1.}, {0., 0.5f, 0.}};
    for (const Case& c : cases) {
        Log log;
        auto peer = attachPeer(new ZYQOnOffButton({0, 0, 20, 20}, 45, nullptr), log);
        auto* button = controlOf<ZYQOnOffButton>(peer);
        button->setValue(c.start);
        log.clear();
        EXPECT_TRUE(button->onWheel({5, 5}, c.distance, 0));
        EXPECT_EQ(button->getValue(), c.after) << c.start << " by " << c.distance;
        // Even when the value stays, one complete begin, valueChanged and end is reported, and
        // here the redraw comes after end, unlike the click.
        EXPECT_EQ(log, (Log{"begin", "valueChanged " + number(c.after), "end", "redraw"}));
    }
}

TEST(OnOffButton, DrawsTheLowerHalfWhenOnAndTheDimOverlayWhenDimmed) {
    // The 20x40 strip holds two 20x20 frames stacked vertically: off at y 0 and on at y 20.
    FakeBitmap strip(20, 40);
    ZYQOnOffButton button({0, 0, 20, 20}, 45, &strip);
    button.setValue(1.);
    RecordingDrawContext context;
    button.draw(&context);
    EXPECT_EQ(context.log, (Log{"bitmap 0,0,20,20 at 0,20 alpha 1"}));
    context.log.clear();
    button.setValue(0.);
    button.setDimmed(true);
    button.setDimAlpha(0.5f);
    button.setDimInset(2.);
    button.draw(&context);
    // When dimmed, the frame is drawn at the dim alpha 0.5. Then a fill colour is set and a
    // style-1 rectangle is drawn, inset by 2 on every side of the 20x20 view.
    EXPECT_EQ(context.log, (Log{"bitmap 0,0,20,20 at 0,0 alpha 0.5", "fill 20,20,20,150", "rect 2,2,18,18 1"}));
}

// A right press still returns HandledNoMoreEvents but reaches the peer not at all. A left press
// reports 1 inside one complete edit and then leaves the value back at 0.
TEST(KickButton, LeftClickIsOneCompleteEditWithOneAndRightClickDoesNothing) {
    Log log;
    auto peer = attachPeer(new ZYQKickButton({0, 0, 20, 10}, 60, nullptr), log);
    auto* button = controlOf<ZYQKickButton>(peer);
    EXPECT_EQ(button->getValue(), 0.);
    EXPECT_EQ(button->onMouseDown({1, 1}, kZYQRightButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(button->onMouseDown({1, 1}, L), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(log, (Log{"begin", "valueChanged 1", "end", "redraw"}));
    EXPECT_EQ(button->getValue(), 0.);
}

TEST(KickButton, FrameFollowsHover) {
    // The strip's frames are 10 high. Unhovered, the button draws from y 0; after onMouseEntered
    // it draws from y 10.
    FakeBitmap strip(20, 30);
    ZYQKickButton button({0, 0, 20, 10}, 60, &strip);
    RecordingDrawContext context;
    button.draw(&context);
    button.onMouseEntered({1, 1}, 0);
    button.draw(&context);
    EXPECT_EQ(context.log, (Log{"bitmap 0,0,20,10 at 0,0 alpha 1", "bitmap 0,0,20,10 at 0,10 alpha 1"}));
}

// With 40x40 frames, the 280x240 grid is 7 columns of 6 rows. The expectations imply frame
// value*(frames-1), filled down each column before moving right. For example, 0.5*40 = 20 gives
// column 20/6 = 3 and row 20%6 = 2, at 120,80. In the single strip, 0.3*10 = 3 gives row 3, at y
// 120.
TEST(AnimKnob, FrameSelectionFollowsTheGridColumnByColumn) {
    struct Case {
        int32_t frames;
        int32_t columns;
        double bitmapWidth;
        double bitmapHeight;
        double value;
        const char* expected;
    } cases[] = {
        {41, 7, 280, 240, 0.5, "bitmap 0,0,40,40 at 120,80 alpha 1"},  // frame 20: column 3, row 2
        {41, 7, 280, 240, 0., "bitmap 0,0,40,40 at 0,0 alpha 1"},
        {41, 7, 280, 240, 1., "bitmap 0,0,40,40 at 240,160 alpha 1"},  // frame 40: column 6, row 4
        {11, 1, 40, 440, 0.3, "bitmap 0,0,40,40 at 0,120 alpha 1"},   // frame 3 of a single strip
    };
    for (const Case& c : cases) {
        FakeBitmap grid(c.bitmapWidth, c.bitmapHeight);
        ZYQAnimKnob knob({0, 0, 40, 40}, 45, &grid, c.frames, c.columns);
        knob.setValue(c.value);
        RecordingDrawContext context;
        knob.draw(&context);
        EXPECT_EQ(context.log, (Log{c.expected})) << c.frames << " frames in " << c.columns << " at " << c.value;
    }
}

// With zero columns the knob finds no frame position, and draw makes no call at all.
TEST(AnimKnob, GridWithoutColumnsDrawsNothing) {
    FakeBitmap grid(40, 40);
    ZYQAnimKnob knob({0, 0, 40, 40}, 45, &grid, 41, 0);
    knob.setValue(0.5);
    RecordingDrawContext context;
    knob.draw(&context);
    EXPECT_TRUE(context.log.empty());
}

// Drag range 300, start 0.2. The move to (50,-10) is 30 right plus 30 up, 60 points, adding 60/300
// = 0.2. Pressing Shift at the same point changes nothing. The 150-point move under Shift adds
// 150/300 times a fine factor of 0.2, which is 0.1. Releasing Shift causes no jump, 30 more points
// add 0.1, and 2000 clamps at 1.
TEST(AnimKnob, LinearDragWithShiftGoesOnWithoutAJump) {
    Log log;
    auto peer = attachPeer(new ZYQAnimKnob({0, 0, 40, 40}, 45, nullptr, 41, 7), log);
    auto* knob = controlOf<ZYQAnimKnob>(peer);
    knob->setDragRange(300.);
    knob->setValue(0.2);
    log.clear();
    struct Step {
        const char* what;
        ZYQPoint where;
        int32_t buttons;
        double value;
    } steps[] = {
        {"down", {20, 20}, L, 0.2},
        {"moved", {50, -10}, L, 0.4},
        {"moved", {50, -10}, L | kZYQShift, 0.4},
        {"moved", {200, -10}, L | kZYQShift, 0.5},
        {"moved", {200, -10}, L, 0.5},
        {"moved", {230, -10}, L, 0.6},
        {"moved", {2000, -10}, L, 1.},
        {"up", {2000, -10}, 0, 1.},
    };
    for (const Step& s : steps) {
        // Steps are dispatched by their name. Only the press and move return values are checked;
        // onMouseUp's result is not compared.
        if (std::string(s.what) == "down")
            EXPECT_EQ(knob->onMouseDown(s.where, s.buttons), kZYQMouseHandled);
        else if (std::string(s.what) == "moved")
            EXPECT_EQ(knob->onMouseMoved(s.where, s.buttons), kZYQMouseHandled);
        else
            knob->onMouseUp(s.where, s.buttons);
        EXPECT_NEAR(knob->getValue(), s.value, 1e-9) << s.what << " to " << s.where.x << "," << s.where.y;
    }
    // After release the edit is closed, matching the single end that closes the log.
    EXPECT_FALSE(knob->isEditing());
    // Moves that leave the value where it was report nothing.
    EXPECT_EQ(log, (Log{"begin", "valueChanged 0.4", "redraw", "valueChanged 0.5", "redraw", "valueChanged 0.6",
                        "redraw", "valueChanged 1", "redraw", "end"}));
}

// With Shift held from the press, 150 points over range 300, scaled by fine factor 0.2, add 0.1 to
// 0.2.
TEST(AnimKnob, ShiftAtMouseDownUsesTheFineRange) {
    ZYQAnimKnob knob({0, 0, 40, 40}, 45, nullptr, 41, 7);
    knob.setDragRange(300.);
    knob.setFineFactor(0.2);
    knob.setValue(0.2);
    knob.onMouseDown({0, 0}, L | kZYQShift);
    knob.onMouseMoved({150, 0}, L | kZYQShift);
    EXPECT_NEAR(knob.getValue(), 0.3, 1e-9);
}

TEST(AnimKnob, AngleMapsTopToHalfAndTheBottomToTheDeadZone) {
    // Points are relative to the view's corner; centre (23, 23).
    ZYQAnimKnob local({0, 0, 46, 46}, 45, nullptr, 41, 7);
    // Angles count clockwise from the top, which maps to 0.5. The right side is a quarter turn on
    // and gives 0.5 + 90/270 ≈ 0.8333, so the expectations imply a 270-degree sweep with 90
    // degrees left over, centred on the bottom.
    EXPECT_NEAR(local.angleToValue({23, 0}), 0.5, 1e-9);
    EXPECT_NEAR(local.angleToValue({46, 23}), 0.8333333, 1e-6);
    EXPECT_NEAR(local.angleToValue({0, 23}), 0.1666667, 1e-6);
    // Bottom points fall in the leftover zone. Right of centre pins to 1 and left of centre pins
    // to 0.
    EXPECT_EQ(local.angleToValue({30, 46}), 1.);
    EXPECT_EQ(local.angleToValue({16, 46}), 0.);
}

// In circular mode, crossing the bottom from the right keeps the value at 1 instead of jumping to
// the left side's low values. The knob follows the pointer again once the angle is back on the
// right.
TEST(AnimKnob, CircularDragAcrossTheBottomStaysPinnedUntilThePointerComesBack) {
    KnobModeGuard mode(1);
    ZYQAnimKnob knob({0, 0, 46, 46}, 45, nullptr, 41, 7);
    knob.onMouseDown({46, 23}, L);  // right-hand side, about 0.83
    EXPECT_NEAR(knob.getValue(), 0.8333333, 1e-6);
    knob.onMouseMoved({40, 42}, L);  // lower right, near the end
    EXPECT_GT(knob.getValue(), 0.9);
    knob.onMouseMoved({4, 42}, L);  // across the bottom to the lower left
    EXPECT_EQ(knob.getValue(), 1.);
    knob.onMouseMoved({0, 23}, L);  // still on the left
    EXPECT_EQ(knob.getValue(), 1.);
    knob.onMouseMoved({46, 23}, L);  // back on the right
    EXPECT_NEAR(knob.getValue(), 0.8333333, 1e-6);
}

TEST(AnimKnob, DoubleClickControlOrAltResetsInOneCompleteEdit) {
    // Each modifier, or-ed with the left button, resets to the default 0.25 in one complete edit.
    // The press returns NoMoreEvents, so no drag follows.
    for (int32_t modifier : {kZYQDoubleClick, kZYQControl, kZYQAlt}) {
        Log log;
        auto peer = attachPeer(new ZYQAnimKnob({0, 0, 40, 40}, 45, nullptr, 41, 7), log);
        auto* knob = controlOf<ZYQAnimKnob>(peer);
        knob->setDefaultValue(0.25);
        knob->setValue(0.9);
        log.clear();
        EXPECT_EQ(knob->onMouseDown({1, 1}, L | modifier), kZYQMouseHandledNoMoreEvents);
        EXPECT_EQ(log, (Log{"begin", "valueChanged 0.25", "end", "redraw"})) << "modifier " << modifier;
    }
}

// For tag 200, a unit distance moves half of 1/24, which is 1/48. Shift makes it a quarter of
// that, 1/192, and a negative distance moves down. Smaller distances scale linearly, so 0.05 gives
// 0.5*0.05/24. The stepped parameter moves by 1/6, half of 1/3, with or without Shift.
TEST(AnimKnob, WheelStepsHalfAStepOrAFortyEighthOfTheRange) {
    struct Case {
        int32_t tag;
        double start;
        float distance;
        int32_t buttons;
        double expected;
    } cases[] = {
        {200, 0.5, 1.f, 0, 0.5 + 1. / 48.},            // continuous: 24 notches, half a notch each
        {200, 0.5, -1.f, kZYQShift, 0.5 - 1. / 192.},  // fine: a quarter of that
        {200, 0.99, 1.f, 0, 1.},                       // clamped
        {200, 0.5, 0.05f, 0, 0.5 + 0.5 * 0.05 / 24.},  // a small distance scales the step
        {steppedTag(), 0., 1.f, 0, 1. / 6.},           // three steps: half a step
        {steppedTag(), 0., 1.f, kZYQShift, 1. / 6.},   // Shift changes nothing on a stepped knob
    };
    for (const Case& c : cases) {
        ZYQAnimKnob knob({0, 0, 40, 40}, c.tag, nullptr, 41, 7);
        knob.setValue(c.start);
        EXPECT_TRUE(knob.onWheel({1, 1}, c.distance, c.buttons));
        EXPECT_NEAR(knob.getValue(), c.expected, 1e-9) << c.start << " by " << c.distance;
    }
}

// Gives the switch a fixed 30x10 rect and tag 60 through a default constructor, so the test can
// write new TestSwitch.
class TestSwitch : public ZYQHorizontalSwitch {
public:
    TestSwitch() : ZYQHorizontalSwitch({0, 0, 30, 10}, 60, nullptr) {}
};

TEST(HorizontalSwitch, MouseUpEndsTheEditAndRedraws) {
    Log log;
    auto peer = attachPeer(new TestSwitch, log);
    auto* control = controlOf<TestSwitch>(peer);
    // The edit is opened by hand because only mouse-up is under test. Begin comes from this call,
    // then end and redraw come from onMouseUp.
    control->beginEdit();
    EXPECT_EQ(control->onMouseUp({1, 1}, 0), kZYQMouseHandled);
    EXPECT_EQ(log, (Log{"begin", "end", "redraw"}));
}

}  // namespace
