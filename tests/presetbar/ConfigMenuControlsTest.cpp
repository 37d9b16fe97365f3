/*
 * Tests the overlay's row controls on their own, each added to a recording container over the 814
 * x 183 product area: the kick button, the two-way switch, the group switch, the exit area and the
 * news link. Clicks go straight to onMouseDown, and notified() reads back the change reports that
 * reached the listener. BarDrawRecorder captures what draw() paints, as strings and shapes with
 * their colours. Each test checks how a control splits its rect into parts, which clicks report,
 * and how hover, enablement and framing change the drawing.
 */
#include "BarDrawRecorder.h"
#include "RecordedControls.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/ZYQConfigMenu2waySwitch.h"
#include "presetbar/ZYQConfigMenuExitButton.h"
#include "presetbar/ZYQConfigMenuGroupSwitch.h"
#include "presetbar/ZYQConfigMenuKickButton.h"
#include "presetbar/ZYQNewsMenuLinkButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace bar_test;

std::string rectText(const ZYQRect& r) { return fakes::RecordingPeer::rectText(r); }

class ConfigControls : public RecordedControls<fakes::FakeContainer> {
protected:
    // Every control added here lives in a container that spans the whole 814 x 183 product area,
    // so the rects the controls are given are already in that area's coordinates.
    ConfigControls() : RecordedControls({0., 0., 814., 183.}) {}
};

// The button starts one point past the middle of the row, at left + width / 2 + 1. For a row 200
// wide that gives 101, and the caption ends two points earlier, at 99.
TEST_F(ConfigControls, KickButtonSplitsItsRowAndFiresOnlyOnItsButton) {
    auto* row = add(new ZYQConfigMenuKickButton({0., 0., 200., 25.}, 134, "Check for update:", "Check now"));
    EXPECT_EQ(rectText(row->getCaptionRect()), "20,0,99,25");
    EXPECT_EQ(rectText(row->getButtonRect()), "101,0,200,25");

    EXPECT_EQ(row->onMouseDown({50., 10.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(notified().empty()) << "a click on the caption reports nothing";
    // The button acts as a kick: a left click on it reports 1, and the value then reads 0 again,
    // so the next click reports once more.
    EXPECT_EQ(row->onMouseDown({101., 10.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(notified(), std::vector<std::string>{"valueChanged 1"});
    EXPECT_EQ(row->getValue(), 0.);
    EXPECT_EQ(row->onMouseDown({150., 10.}, kZYQRightButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(notified().size(), 1u);

    // Moving the row to 207..607, which is 400 wide, puts the button at 207 + 200 + 1 = 408, so
    // the split follows the new width.
    row->setViewSize({207., 35., 607., 60.});
    EXPECT_EQ(rectText(row->getButtonRect()), "408,35,607,60");

    BarDrawRecorder context;
    row->onMouseMoved({500., 40.}, 0);
    row->draw(&context);
    // While the mouse is over the button, its text is drawn a second time on top in the bright
    // colour. With the mouse over the caption, only the two plain strings are drawn.
    ASSERT_EQ(context.texts(), (std::vector<std::string>{"Check for update:", "Check now", "Check now"}));
    EXPECT_TRUE(sameColor(context.strings[2].color, kOverlayBrightTextColor)) << "the hovered button brightens";
    row->onMouseMoved({300., 40.}, 0);
    BarDrawRecorder beside;
    row->draw(&beside);
    EXPECT_EQ(beside.strings.size(), 2u);
}

TEST_F(ConfigControls, TwoWaySwitchShowsAndTakesItsChoice) {
    auto* row = add(new ZYQConfigMenu2waySwitch({0., 0., 200., 25.}, 78, "Hints:", "Hide", "Show"));
    // The choice area 101..200 is split at its midpoint, (101 + 200) / 2 = 150.5, and the two
    // halves meet there without a gap.
    EXPECT_EQ(rectText(row->getLeftRect()), "101,0,150.5,25");
    EXPECT_EQ(rectText(row->getRightRect()), "150.5,0,200,25");

    row->setValue(0.5);
    BarDrawRecorder context;
    row->draw(&context);
    ASSERT_FALSE(context.strings.empty());
    // Any value below 1 shows the left choice, so 0.5 draws "Hide" on the selected fill.
    EXPECT_EQ(context.strings.back().text, "Hide") << "0.5 selects the left choice";
    EXPECT_TRUE(sameColor(context.shapes.back().fill, kOverlaySelectedColor));

    row->onMouseDown({180., 10.}, kZYQLeftButton);
    EXPECT_EQ(row->getValue(), 1.);
    EXPECT_EQ(notified(), std::vector<std::string>{"valueChanged 1"});
    row->onMouseDown({20., 10.}, kZYQLeftButton);
    // A click on the caption is left outside both choices, so nothing is reported and the value
    // stays 1.
    EXPECT_EQ(notified().size(), 1u) << "the caption is not a choice";
    row->onMouseDown({110., 10.}, kZYQLeftButton);
    EXPECT_EQ(row->getValue(), 0.);
    EXPECT_EQ(notified().size(), 2u);
}

TEST_F(ConfigControls, GroupSwitchSegmentsAndValues) {
    auto* tabs = add(new ZYQConfigMenuGroupSwitch({0., 0., 400., 28.}, 83));
    tabs->setSegmentCount(3);
    tabs->layoutSegments();
    // With a 4-point inset on a 400-wide switch, each of the three segments is 130 wide with a
    // 1-point gap between them: 4..134, 135..265, 266..396.
    const char* expected[] = {"4,4,134,24", "135,4,265,24", "266,4,396,24"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rectText(tabs->getSegmentRect(i)), expected[i]) << "segment " << i;
        // The segments are drawn 4..24, but they take clicks down to 32, below the switch's own
        // 28-point bottom.
        EXPECT_EQ(tabs->getHitRect(i).bottom, 32.) << "segment " << i << " takes the mouse to the full height";
    }

    tabs->setSegmentCount(2);
    const struct {
        double value;
        double stored;
    } values[] = {{2.7, 1.}, {-3., 0.}, {1., 1.}, {0.4, 0.4}};
    for (const auto& c : values) {
        tabs->setValue(c.value);
        EXPECT_EQ(tabs->getValue(), c.stored) << c.value;
    }
    tabs->setValue(0.);

    EXPECT_EQ(tabs->onMouseDown({300., 10.}, kZYQRightButton), kZYQMouseNotHandled);
    EXPECT_TRUE(notified().empty());
    tabs->setSegmentCount(3);
    tabs->layoutSegments();
    // x = 300 falls in the third segment (266..396) once three segments are laid out again, so the
    // left click reports 2.
    EXPECT_EQ(tabs->onMouseDown({300., 10.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(notified(), std::vector<std::string>{"valueChanged 2"});
    // The wheel is handled even at the last segment, and the value stays clamped at 2.
    EXPECT_TRUE(tabs->onWheel({300., 10.}, 1.f, 0));
    EXPECT_EQ(tabs->getValue(), 2.);

    tabs->onMouseEntered({140., 10.}, 0);
    EXPECT_EQ(tabs->getHoveredSegment(), 1);
    tabs->onMouseExited({140., 10.}, 0);
    EXPECT_EQ(tabs->getHoveredSegment(), -1);

    BarDrawRecorder context;
    tabs->draw(&context);
    // The three labels are drawn, then the selected one, "Product news", a second time, followed
    // by an underline in the accent colour.
    EXPECT_EQ(context.texts(),
              (std::vector<std::string>{"Global settings", "Plugin information", "Product news", "Product news"}));
    EXPECT_TRUE(sameColor(context.shapes.back().fill, kConfigAccentColor)) << "the selected tab is underlined";
}

TEST_F(ConfigControls, ExitButtonIsAnInvisibleCloseArea) {
    auto* exit = add(new ZYQConfigMenuExitButton({0., 31., 814., 183.}, 84));
    BarDrawRecorder context;
    exit->draw(&context);
    EXPECT_TRUE(context.shapes.empty() && context.strings.empty());
    // A right click is swallowed without a report. Only a left click reports, and the button does
    // not stay pressed afterwards.
    EXPECT_EQ(exit->onMouseDown({10., 100.}, kZYQRightButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(notified().empty());
    EXPECT_EQ(exit->onMouseDown({10., 100.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(notified().size(), 1u);
    EXPECT_FALSE(exit->isPressed());
}

TEST_F(ConfigControls, LinkButtonShowsItsHintOnlyWhileEnabled) {
    auto* link = add(new ZYQNewsMenuLinkButton({617., 38., 707., 64.}, 129, "Download", nullptr));
    // A 200-character hint is cut to 127 characters, and the tooltip shows the same cut text.
    link->setHint(std::string(200, 'h').c_str());
    EXPECT_EQ(std::string(link->getHint()), std::string(127, 'h'));
    EXPECT_EQ(std::string(link->getTooltipText()), std::string(127, 'h'));

    // Disabling empties the control's tooltip and its peer's, asks for a redraw, draws nothing and
    // ignores clicks.
    link->setEnabled(false);
    EXPECT_STREQ(link->getTooltipText(), "");
    EXPECT_EQ(log.back(), "redraw");
    EXPECT_NE(std::find(log.begin(), log.end(), "tooltip "), log.end()) << "the peer's tooltip is emptied";
    BarDrawRecorder disabled;
    link->draw(&disabled);
    EXPECT_TRUE(disabled.shapes.empty() && disabled.strings.empty());
    EXPECT_EQ(link->onMouseDown({620., 40.}, kZYQLeftButton), kZYQMouseNotHandled);
    EXPECT_TRUE(notified().empty());

    // The hint is emptied before the link is enabled again, to show that an enabled link with no
    // hint still has no tooltip.
    link->setHint("");
    link->setEnabled(true);
    EXPECT_STREQ(link->getTooltipText(), "") << "an empty hint gives no tooltip";
    EXPECT_EQ(link->onMouseDown({620., 40.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(notified(), std::vector<std::string>{"valueChanged 1"});
    EXPECT_EQ(link->getValue(), 0.);

    // A framed link adds a stroked accent outline as a second shape on top of the fill.
    link->setFramed(true);
    BarDrawRecorder framed;
    link->draw(&framed);
    ASSERT_EQ(framed.shapes.size(), 2u);
    EXPECT_EQ(framed.shapes[1].style, kZYQDrawStroked);
    EXPECT_TRUE(sameColor(framed.shapes[1].frame, kConfigAccentColor));
    EXPECT_EQ(framed.texts(), std::vector<std::string>{"Download"});
}

}  // namespace
