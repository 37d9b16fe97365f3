/*
 * Tests the preset bar's controls one at a time inside a fake container. Covered are the label
 * buttons and their variants, the name field with its rename edit, the nudge arrows, undo/redo,
 * the A/B switch and copy, and the configuration button. Controls are added through
 * RecordedControls, which logs peer calls and the notifications read back by notified(). Drawing
 * goes to a BarDrawRecorder, whose strings, rects, shapes and lines are compared against colours
 * written as "r,g,b,a" and against coordinates. Mouse events are made by calling the handlers
 * directly with a point and button flags. The tests check the handling code returned, the value
 * and the notifications.
 */
#include "BarDrawRecorder.h"
#include "RecordedControls.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/ABCompPresetBarControl.h"
#include "presetbar/ABCopyPresetBarControl.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarNudgeControl.h"
#include "presetbar/PresetBarUndoRedoControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace bar_test;

// A container that holds the peers of its controls only while they are in it, as the platform's
// containers do: a removed control's peer is nobody's until it is added again.
class BarContainer : public fakes::FakeContainer {
public:
    using FakeContainer::FakeContainer;
    // Takes ownership of the control's recording peer while the control is in the container.
    bool addView(ZYQBaseControl* control) override {
        if (auto* peer = dynamic_cast<fakes::RecordingPeer*>(control->getEngineView()))
            peers.emplace_back(peer);
        return FakeContainer::addView(control);
    }
    bool removeView(ZYQBaseControl* control) override {
        // Releases without deleting, so the peer outlives its time in the container. Each matching
        // entry is released.
        for (auto& peer : peers) {
            if (peer.get() == dynamic_cast<fakes::RecordingPeer*>(control->getEngineView()))
                peer.release();
        }
        log.push_back("removed");
        return FakeContainer::removeView(control);
    }
};

class BarControls : public RecordedControls<BarContainer> {
protected:
    // A bar-sized container, 814 by 52.
    BarControls() : RecordedControls({0., 0., 814., 52.}) {}
};

// Sets the marks a mouse would set.
template <typename Base>
class Marked : public Base {
public:
    using Base::Base;
    // Writes the hover and pressed flags directly, so every state can be drawn without a mouse
    // sequence.
    void mark(bool hovered, bool pressedDown) {
        this->hover = hovered ? 1 : 0;
        this->pressed = pressedDown ? 1 : 0;
    }
};

// Pressed gives 250 text. Hover alone brightens only the on/off variant's text (184 to 219).
// Dimming keeps the RGB and lowers the alpha to 76. Only hover adds a shape.
TEST_F(BarControls, LabelColoursFollowTheState) {
    const struct {
        bool onOff;
        bool hover;
        bool pressed;
        bool dimmed;
        const char* color;
    } cases[] = {
        {false, false, false, false, "184,184,184,255"}, {false, true, false, false, "184,184,184,255"},
        {false, false, true, false, "250,250,250,255"},  {false, false, false, true, "184,184,184,76"},
        {true, true, false, false, "219,219,219,255"},   {true, true, true, false, "250,250,250,255"},
        {true, false, true, true, "250,250,250,76"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "on/off " << c.onOff << " hover " << c.hover << " pressed " << c.pressed
                                        << " dimmed " << c.dimmed);
        Marked<PresetBarLabelButton> label({62., 25., 122., 53.}, 70, "Copy");
        Marked<PresetBarLabelOnOffButton> onOff({62., 25., 122., 53.}, 70, "Copy", kIconLabel);
        onOff.setValue(0.);
        // One reference covers both variants, so the same draw and checks run for each case.
        PresetBarLabelButton& button = c.onOff ? static_cast<PresetBarLabelButton&>(onOff) : label;
        c.onOff ? onOff.mark(c.hover, c.pressed) : label.mark(c.hover, c.pressed);
        button.setDimmed(c.dimmed);
        BarDrawRecorder context;
        button.draw(&context);
        ASSERT_EQ(context.strings.size(), 1u);
        EXPECT_EQ(context.strings[0].text, "Copy");
        EXPECT_EQ(colorText(context.strings[0].color), c.color);
        // The hover shape: the inner rect's rounded rectangle in the hover colour.
        ASSERT_EQ(context.shapes.size(), c.hover ? 1u : 0u);
        if (c.hover) {
            EXPECT_EQ(colorText(context.shapes[0].fill), "101,101,107,100");
            EXPECT_EQ(context.shapes[0].points.size(), 41u);
        }
    }
}

TEST_F(BarControls, LabelsAreCutOnCharacterBoundaries) {
    // Twenty two-byte sequences make 40 bytes. The label keeps 30 bytes, which is 15 whole
    // characters, without splitting a pair.
    std::string accents;
    for (int i = 0; i < 20; ++i)
        accents += "\xC3\xA9";
    PresetBarLabelButton button({0., 0., 60., 28.}, 70, accents.c_str());
    EXPECT_EQ(std::string(button.getLabel()), accents.substr(0, 30));
    button.setLabel("Copy");
    EXPECT_STREQ(button.getLabel(), "Copy");
}

TEST_F(BarControls, OnButtonsFillTheirOnColour) {
    auto* assign = add(new PresetBarLabelOnOffButton({148., 0., 170., 26.}, 117, "Assign", kIconLabel));
    assign->setOnColor(kAssignOnColor);
    assign->setValue(1.);
    BarDrawRecorder context;
    assign->draw(&context);
    ASSERT_EQ(context.shapes.size(), 1u);
    EXPECT_EQ(colorText(context.shapes[0].fill), "205,138,138,255");
}

TEST_F(BarControls, RightClicksChangeNothing) {
    auto* label = add(new PresetBarLabelButton({0., 0., 60., 28.}, 70, "Copy"));
    auto* kick = add(new PresetBarLabelKickButton({0., 0., 60., 28.}, 57, "Save"));
    auto* onOff = add(new PresetBarLabelOnOffButton({0., 0., 22., 26.}, 118, "1", kIconFavorite));
    // Every label kind reports a right click as handled, yet changes nothing and notifies nothing.
    for (PresetBarLabelButton* button : std::vector<PresetBarLabelButton*>{label, kick, onOff}) {
        const double before = button->getValue();
        EXPECT_EQ(button->onMouseDown({10., 10.}, kZYQRightButton), kZYQMouseHandled) << button->getLabel();
        EXPECT_EQ(button->getValue(), before) << button->getLabel();
    }
    EXPECT_TRUE(notified().empty());
}

TEST_F(BarControls, ClicksToggleFireOrSendOnce) {
    auto* label = add(new PresetBarLabelButton({0., 0., 60., 28.}, 70, "Copy"));
    label->setValue(0.);
    EXPECT_EQ(label->onMouseDown({10., 10.}, kZYQLeftButton), kZYQMouseHandled);
    // A plain label toggles 0 to 1 and stays pressed.
    EXPECT_TRUE(label->isPressed());
    EXPECT_EQ(label->getValue(), 1.);

    auto* kick = add(new PresetBarLabelKickButton({0., 0., 60., 28.}, 57, "Save"));
    kick->setValue(0.);
    // A kick button stops further events and clears its pressed, hover and highlight state at
    // once.
    EXPECT_EQ(kick->onMouseDown({10., 10.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_FALSE(kick->isPressed());
    EXPECT_FALSE(kick->isHovered());
    EXPECT_EQ(kick->getHighlightCountdown(), 0);

    // One notification comes from each button, both sending 1.
    EXPECT_EQ(notified(), (std::vector<std::string>{"valueChanged 1", "valueChanged 1"}));
}

TEST_F(BarControls, MomentarySlotsSendOneOrHalfWithShiftAndReturnToZero) {
    auto* slot = add(new PresetBarLabelOnOffButton({40., 0., 62., 26.}, 118, "1", kIconFavorite));
    slot->setMomentary(true);
    slot->setShiftGivesHalf(true);
    slot->setValue(0.);
    // Shift with half enabled sends 0.5. A plain click sends 1, and with half disabled shift also
    // sends 1. After each click a momentary slot returns to 0 and is not left pressed.
    EXPECT_EQ(slot->onMouseDown({50., 10.}, kZYQLeftButton | kZYQShift), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(slot->getValue(), 0.);
    slot->onMouseDown({50., 10.}, kZYQLeftButton);
    EXPECT_EQ(slot->getValue(), 0.);
    slot->setShiftGivesHalf(false);
    slot->onMouseDown({50., 10.}, kZYQLeftButton | kZYQShift);
    EXPECT_EQ(notified(), (std::vector<std::string>{"valueChanged 0.5", "valueChanged 1", "valueChanged 1"}));
    EXPECT_FALSE(slot->isPressed());
}

TEST_F(BarControls, AssignLoadsItsTimeoutWhenSwitchedOn) {
    auto* assign = add(new PresetBarLabelOnOffButton({148., 0., 170., 26.}, 117, "Assign", kIconAssign));
    assign->setTimeoutReload(kAssignTimeoutTicks);
    assign->setValue(0.);
    // -1 means no timeout is running. Switching on by click loads kAssignTimeoutTicks (333).
    EXPECT_EQ(assign->getTimeoutCountdown(), -1);
    assign->onMouseDown({150., 10.}, kZYQLeftButton);
    EXPECT_EQ(assign->getValue(), 1.);
    EXPECT_EQ(assign->getTimeoutCountdown(), 333);
    // NaN is not below 0.5, so the countdown keeps running.
    assign->setValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(assign->getTimeoutCountdown(), 333);
    // Set from outside below 0.5: the timeout stops.
    assign->setValue(0.3);
    EXPECT_EQ(assign->getTimeoutCountdown(), -1);
    assign->setValue(1.);
    assign->onMouseDown({150., 10.}, kZYQLeftButton);
    // A click while on turns the slot off and stops the countdown.
    EXPECT_EQ(assign->getValue(), 0.);
    EXPECT_EQ(assign->getTimeoutCountdown(), -1);
}

TEST_F(BarControls, ResizingKeepsTheCornerRadii) {
    auto* slot = add(new PresetBarLabelOnOffButton({40., 0., 62., 26.}, 118, "1", kIconFavorite));
    slot->setCornerRadii(0., 4.);
    slot->setViewSize({100., 10., 130., 40.});
    const ZYQRect inner = slot->getInnerRect();
    // Both radii and the 4-point vertical inset survive the resize: 10..40 becomes 14..36. The
    // peer also logged the new size.
    EXPECT_EQ(fakes::RecordingPeer::rectText(inner), "100,14,130,36");
    EXPECT_EQ(slot->getRadiusX(), 0.);
    EXPECT_EQ(slot->getRadiusY(), 4.);
    EXPECT_NE(std::find(log.begin(), log.end(), "size 100,10,130,40"), log.end());

    // Vector controls place their shapes and hit boxes again.
    auto* nudge = add(new PresetBarNudgeControl({62., -1., 122., 27.}, 53));
    // Moving by 100 points moves the arrow from 75 to 175 and the right hit box from 92..112 to
    // 192..212.
    nudge->setViewSize({162., -1., 222., 27.});
    EXPECT_EQ(nudge->getLeftArrow()[0].x, 175.);
    EXPECT_EQ(fakes::RecordingPeer::rectText(nudge->getRightBox()), "192,3,212,23");
}

TEST_F(BarControls, HighlightsClearWhenTheCountdownRunsOut) {
    auto* copy = add(new PresetBarLabelButton({62., 25., 122., 53.}, 70, "Copy"));
    // Entering and leaving without a click starts no countdown.
    copy->onMouseEntered({70., 30.}, 0);
    copy->onMouseExited({0., 0.}, 0);
    copy->onMouseEntered({70., 30.}, 0);
    EXPECT_EQ(copy->getHighlightCountdown(), 0);
    copy->onMouseDown({70., 30.}, kZYQLeftButton);
    // After kPressHighlightTicks - 1 ticks the button is still pressed. The last tick clears
    // pressed and hover.
    for (int tick = 1; tick < kPressHighlightTicks; ++tick)
        copy->tickHighlight();
    EXPECT_TRUE(copy->isPressed());
    copy->tickHighlight();
    EXPECT_FALSE(copy->isPressed());
    EXPECT_FALSE(copy->isHovered());
    EXPECT_EQ(copy->getHighlightCountdown(), 0);
}

// ---- the name field ----

TEST_F(BarControls, NameFieldDrawsNameEBoxAndTriangle) {
    auto* name = add(new PresetBarNameControl({128., 3., 486., 23.}, 51));
    name->setValue(0.);
    BarDrawRecorder closed;
    name->draw(&closed);
    // Closed: the name in black, then the E box in black at alpha 50.
    EXPECT_EQ(closed.texts(), (std::vector<std::string>{"Default", "E"}));
    EXPECT_EQ(colorText(closed.strings[0].color), "0,0,0,255");
    ASSERT_EQ(closed.rects.size(), 1u);
    EXPECT_EQ(fakes::RecordingPeer::rectText(closed.rects[0].rect), "131,7,142,20");
    EXPECT_EQ(colorText(closed.rects[0].fill), "0,0,0,50");
    // The field, then the down triangle.
    ASSERT_EQ(closed.shapes.size(), 2u);
    // The field's grey shape comes first. The down triangle's tip is at y 17.
    EXPECT_EQ(colorText(closed.shapes[0].fill), "223,223,223,255");
    EXPECT_EQ(closed.shapes[1].points[2].y, 17.);

    // Browser open, modified, under the mouse: no E box, the up triangle filled white again.
    name->setValue(1.);
    name->setModifiedMark(true);
    name->onMouseEntered({300., 10.}, 0);
    BarDrawRecorder open;
    name->draw(&open);
    // Modified adds " *" and turns the text reddish. The triangle now points up (tip at y 9), with
    // a white-filled third shape.
    EXPECT_EQ(open.texts(), (std::vector<std::string>{"Default *"}));
    EXPECT_EQ(colorText(open.strings[0].color), "100,60,60,255");
    EXPECT_TRUE(open.rects.empty());
    ASSERT_EQ(open.shapes.size(), 3u);
    EXPECT_EQ(open.shapes[1].points[2].y, 9.);
    EXPECT_EQ(colorText(open.shapes[2].fill), "255,255,255,255");
}

TEST_F(BarControls, NarrowNameFieldShowsOnlyItsTriangle) {
    auto* name = add(new PresetBarNameControl({0., 0., 50., 20.}, 51));
    name->setValue(0.);
    BarDrawRecorder context;
    name->draw(&context);
    // At 50 points wide no text is drawn at all.
    EXPECT_TRUE(context.strings.empty());
    // A click on its left edge toggles the browser instead of starting a rename.
    name->onMouseDown({2., 10.}, kZYQLeftButton);
    EXPECT_EQ(name->getValue(), 1.);
    EXPECT_FALSE(name->isRenaming());
}

TEST_F(BarControls, LongNamesAreShortenedForDisplayOnly) {
    auto* name = add(new PresetBarNameControl({128., 3., 486., 23.}, 51));
    const std::string longName(120, 'W');
    name->setDisplayName("01: ", longName.c_str());
    BarDrawRecorder context;
    name->draw(&context);
    ASSERT_FALSE(context.strings.empty());
    // Only the drawn text is shortened with "...". The stored name and prefix are unchanged.
    EXPECT_LT(context.strings[0].text.size(), longName.size());
    EXPECT_NE(context.strings[0].text.find("..."), std::string::npos);
    EXPECT_EQ(name->getDisplayName(), longName);
    EXPECT_STREQ(name->getPrefix(), "01: ");
}

TEST_F(BarControls, RightClickOrEBoxStartsARenameOfTheBareName) {
    auto* name = add(new PresetBarNameControl({128., 3., 486., 23.}, 51));
    name->setValue(0.);
    // Before any name is set the edit shows "preset name". After one is set it holds the bare
    // name, without the prefix or the modified mark.
    EXPECT_STREQ(name->getRenameEdit()->getText(), "preset name");
    name->setDisplayName("01: ", "Warm Bass");
    name->setModifiedMark(true);
    EXPECT_STREQ(name->getRenameEdit()->getText(), "Warm Bass");

    // A right click starts the rename by adding the edit as the container's last control. The
    // browser value is untouched and nothing is notified.
    EXPECT_EQ(name->onMouseDown({300., 10.}, kZYQRightButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(name->isRenaming());
    EXPECT_EQ(container.controls.back(), name->getRenameEdit());
    EXPECT_EQ(name->getValue(), 0.);
    EXPECT_TRUE(notified().empty());

    // The finished rename is collected once (the edited text comes from the edit's peer).
    const char* edited = "";
    EXPECT_TRUE(name->takeEditedName(&edited));
    EXPECT_FALSE(name->takeEditedName(&edited));

    // With the browser open the E box ends a rename and does not toggle the browser.
    name->onMouseDown({135., 10.}, kZYQLeftButton);
    // The E box does not end the rename while the browser is closed (value 0).
    EXPECT_TRUE(name->isRenaming());
    name->setValue(1.);
    name->onMouseDown({135., 10.}, kZYQLeftButton);
    EXPECT_FALSE(name->isRenaming());
    // Ending the rename takes the edit out of the container. Neither click toggles the browser
    // value.
    EXPECT_EQ(name->getRenameEdit()->getOwner(), nullptr);
    EXPECT_EQ(name->getValue(), 1.);
    EXPECT_TRUE(notified().empty());
}

// ---- arrows, A/B and the configuration button ----

TEST_F(BarControls, NudgeArrowsHitTheirBoxesAndRepeatOutside) {
    auto* nudge = add(new PresetBarNudgeControl({62., -1., 122., 27.}, 53));
    nudge->setValue(0.);
    const struct {
        ZYQPoint where;
        double value;
        bool left;
        bool right;
    } cases[] = {
        {{80., 13.}, 0., true, false},   {{100., 13.}, 1., false, true},  {{115., 13.}, 1., false, false},
        {{92., 13.}, 0., true, false},   {{92., 24.}, 0., false, false},  {{112., 23.}, 1., false, true},
        {{72., 3.}, 0., true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.where.x << "," << c.where.y);
        log.clear();
        EXPECT_EQ(nudge->onMouseDown(c.where, kZYQLeftButton), kZYQMouseHandled);
        EXPECT_EQ(nudge->getValue(), c.value);
        EXPECT_EQ(nudge->isLeftPressed(), c.left);
        EXPECT_EQ(nudge->isRightPressed(), c.right);
        EXPECT_EQ(notified().size(), 1u);
    }
    log.clear();
    nudge->onMouseDown({80., 13.}, kZYQRightButton);
    EXPECT_TRUE(notified().empty());
    // The right arrow mirrors the left one around the centre.
    EXPECT_EQ(nudge->getLeftArrow()[0].x, 75.);
    EXPECT_EQ(nudge->getRightArrow()[0].x, 109.);
    EXPECT_NEAR(nudge->getRightArrow()[1].x, 101.8, 1e-9);
}

TEST_F(BarControls, DisabledUndoNeitherChangesNorNotifies) {
    auto* undoRedo = add(new PresetBarUndoRedoControl({310., 25., 370., 53.}, 102));
    undoRedo->setValue(1.);
    // Returns true only when availability changes, so a repeat gives false.
    EXPECT_TRUE(undoRedo->setAvailability(false, true));
    EXPECT_FALSE(undoRedo->setAvailability(false, true));
    // With undo unavailable a click on its side does nothing, while redo still sends 1.
    undoRedo->onMouseDown({320., 40.}, kZYQLeftButton);
    EXPECT_EQ(undoRedo->getValue(), 1.);
    EXPECT_TRUE(notified().empty());
    undoRedo->onMouseDown({360., 40.}, kZYQLeftButton);
    EXPECT_EQ(notified(), (std::vector<std::string>{"valueChanged 1"}));
    undoRedo->setAvailability(true, true);
    log.clear();
    // x 309 lies just left of the control's 310 edge, yet still counts as undo and sends 0.
    undoRedo->onMouseDown({309., 40.}, kZYQLeftButton);
    EXPECT_EQ(notified(), (std::vector<std::string>{"valueChanged 0"}));
    log.clear();
    // Between the two hit boxes.
    undoRedo->onMouseDown({340., 40.}, kZYQLeftButton);
    EXPECT_TRUE(notified().empty());
}

TEST_F(BarControls, SetupSwitchShowsTheActiveLetterAndIgnoresRightClicks) {
    auto* setups = add(new ABCompPresetBarControl({186., 25., 246., 53.}, 103));
    setups->setValue(0.);
    // Unlike the labels, the A/B switch reports a right click as not handled.
    EXPECT_EQ(setups->onMouseDown({200., 40.}, kZYQRightButton), kZYQMouseNotHandled);
    EXPECT_EQ(setups->getValue(), 0.);
    BarDrawRecorder a;
    setups->draw(&a);
    // "A", "/", "B" are drawn grey, then the active letter is drawn again in 250 over its letter
    // rect.
    EXPECT_EQ(a.texts(), (std::vector<std::string>{"A", "/", "B", "A"}));
    EXPECT_EQ(colorText(a.strings[0].color), "184,184,184,255");
    EXPECT_EQ(colorText(a.strings[3].color), "250,250,250,255");
    EXPECT_EQ(fakes::RecordingPeer::rectText(setups->getLetterRectA()), "190,29,216,47");

    EXPECT_EQ(setups->onMouseDown({200., 40.}, kZYQLeftButton), kZYQMouseHandled);
    EXPECT_EQ(notified(), (std::vector<std::string>{"valueChanged 1"}));
    setups->onMouseEntered({200., 40.}, 0);
    BarDrawRecorder b;
    setups->draw(&b);
    EXPECT_EQ(b.texts().back(), "B");
    // After switching, B is the active letter, and hovering brightens the base letters to 219.
    EXPECT_EQ(colorText(b.strings[0].color), "219,219,219,255");
}

TEST_F(BarControls, SetupCopyReadsInItsDirection) {
    auto* copy = add(new ABCopyPresetBarControl({248., 25., 308., 53.}, 104));
    BarDrawRecorder aToB;
    copy->draw(&aToB);
    EXPECT_EQ(aToB.texts(), (std::vector<std::string>{"A", "B"}));
    // The arrow is placed around the control's centre (278, 39), the midpoint of 248..308 and
    // 25..53.
    EXPECT_LT(aToB.strings[0].rect.left, aToB.strings[1].rect.left);
    ASSERT_EQ(aToB.shapes.size(), 1u);
    EXPECT_NEAR(aToB.shapes[0].points[0].x, 278. + 5.68, 1e-9);
    EXPECT_NEAR(aToB.shapes[0].points[3].x, 278. - 4.544, 1e-9);
    EXPECT_NEAR(aToB.shapes[0].points[6].y, 39. + 5.76, 1e-9);

    copy->setCopiesAToB(false);
    BarDrawRecorder bToA;
    copy->draw(&bToA);
    // Turning the direction swaps the letter order. Right clicks are ignored and a left click
    // notifies once.
    EXPECT_EQ(bToA.texts(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(copy->onMouseDown({270., 40.}, kZYQRightButton), kZYQMouseNotHandled);
    EXPECT_EQ(copy->onMouseDown({270., 40.}, kZYQLeftButton), kZYQMouseHandled);
    EXPECT_EQ(notified().size(), 1u);
}

TEST_F(BarControls, ConfigButtonDrawsThreeLinesInItsState) {
    auto* config = add(new PresetBarConfigMenuButton({785., -1., 815., 27.}, 84));
    config->setValue(0.);
    const struct {
        ZYQConfigBadge badge;
        double value;
        const char* lines;
        size_t shapes;
    } cases[] = {
        {kConfigBadgeNone, 0., "184,184,184,255", 0},
        {kConfigBadgeNone, 1., "250,250,250,255", 0},
        {kConfigBadgeInformation, 0., "184,184,184,255", 1},
        {kConfigBadgeNewVersion, 0., "30,30,30,255", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "badge " << c.badge << " value " << c.value);
        config->setBadge(c.badge);
        config->setValue(c.value);
        BarDrawRecorder context;
        config->draw(&context);
        // Three lines span x 793..807 at y 13, 9 and 17: the middle one first, then those 4 above
        // and 4 below. Grey becomes 250 when the value is 1, and dark 30 under the new-version
        // badge. Any badge adds one shape.
        ASSERT_EQ(context.lines.size(), 3u);
        for (const DrawnShape& line : context.lines) {
            EXPECT_EQ(colorText(line.frame), c.lines);
            EXPECT_EQ(line.points[0].x, 793.);
            EXPECT_EQ(line.points[1].x, 807.);
        }
        EXPECT_EQ(context.lines[0].points[0].y, 13.);
        EXPECT_EQ(context.lines[1].points[0].y, 9.);
        EXPECT_EQ(context.lines[2].points[0].y, 17.);
        EXPECT_EQ(context.shapes.size(), c.shapes);
    }
    // A right click consumes the event without notifying. A left click notifies once and leaves
    // the button unpressed.
    EXPECT_EQ(config->onMouseDown({800., 13.}, kZYQRightButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(notified().empty());
    EXPECT_EQ(config->onMouseDown({800., 13.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(notified().size(), 1u);
    EXPECT_FALSE(config->isPressed());
}

}  // namespace
