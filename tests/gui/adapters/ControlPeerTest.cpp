// The plain control peer: mouse answers and button masking, the wheel during a gesture, tags,
// cursor, tooltip and hint attributes, visibility and the end of edits on removal.
#include "PeerFixture.h"

#include "gui/adapters/CZYQBaseControlWrapper.h"
#include "gui/adapters/PeerSupport.h"
#include "gui/adapters/ZYQPeerFactory.h"
#include "vstgui/CDrawContext.h"

#include <cstring>

using namespace peers;
using namespace ZYQsonics;

namespace {

// Each test gets a control tagged 7 over 10,10 to 50,50 on the root, its peer, a log of the events
// that reach the control, and a listener log cleared after setup, so setup calls never show in the
// expectations.
class ControlPeer : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        control = new CountedControl({10, 10, 50, 50}, 7, deaths, &events);
        root->addView(control);
        peer = dynamic_cast<CZYQBaseControlWrapper*>(control->getEngineView());
        ASSERT_NE(peer, nullptr);
        log.clear();
    }

    Log events;
    CountedControl* control = nullptr;
    CZYQBaseControlWrapper* peer = nullptr;
};

// The control's answer to the press decides what follows: only a handled press lets the move and
// release reach it, and both other answers end the sequence after the press. The last number in
// each entry is the button word the control received.
TEST_F(ControlPeer, MouseSequencesFollowTheControlsAnswer) {
    struct Case {
        int32_t downResult;
        Log expected;
    } cases[] = {
        {kZYQMouseHandled, {"down 20,20 2", "moved 60,60 2", "up 60,60 2"}},
        {kZYQMouseHandledNoMoreEvents, {"down 20,20 2"}},
        {kZYQMouseNotHandled, {"down 20,20 2"}},
    };
    for (const Case& c : cases) {
        events.clear();
        control->downResult = c.downResult;
        platform->mouseDown({20, 20}, VSTGUI::kLButton);
        // Outside the control, so that only a drag (not a hover) reaches it.
        platform->mouseMove({60, 60}, VSTGUI::kLButton);
        platform->mouseUp({60, 60}, VSTGUI::kLButton);
        EXPECT_EQ(events, c.expected) << "down answers " << c.downResult;
    }
}

// Not every bit passed in reaches the control; the logged word pins exactly which ones survive.
TEST_F(ControlPeer, ButtonsAreMaskedBeforeTheyReachTheControl) {
    control->downResult = kZYQMouseHandledNoMoreEvents;
    platform->mouseDown({20, 20}, VSTGUI::kLButton | VSTGUI::kShift | VSTGUI::kMouseWheelInverted | 1);
    EXPECT_EQ(events, (Log{"down 20,20 18"}));
}

// Both wheel events count as consumed, but the one inside beginEdit and endEdit never reaches the
// control, so only one wheel entry is logged.
TEST_F(ControlPeer, WheelDuringAGestureIsSwallowed) {
    EXPECT_TRUE(platform->wheel({20, 20}, 1.f));
    control->beginEdit();
    EXPECT_TRUE(platform->wheel({20, 20}, 1.f));
    control->endEdit();
    EXPECT_EQ(events, (Log{"wheel 20,20 0"}));
}

// A hidden control still paints its red box but gets no mouse events; once it is visible, the same
// press reaches it.
TEST_F(ControlPeer, InvisibleControlIsDrawnButTakesNoMouseUntilVisible) {
    auto* hidden = new CountedControl({100, 10, 140, 50}, 8, deaths, &events);
    hidden->setVisible(false);
    hidden->downResult = kZYQMouseHandledNoMoreEvents;
    root->addView(hidden);
    platform->mouseDown({120, 20}, VSTGUI::kLButton);
    platform->mouseUp({120, 20}, VSTGUI::kLButton);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(pixel(120, 20), VSTGUI::CColor(255, 0, 0, 255));
    hidden->setVisible(true);
    platform->mouseDown({120, 20}, VSTGUI::kLButton);
    EXPECT_EQ(events, (Log{"down 120,20 2"}));
}

// A negative tag on the peer is refused without any listener call; a tag set through the control
// is announced before and after the change.
TEST_F(ControlPeer, TagChangesAreAnnouncedAndNegativeTagsIgnored) {
    peer->setTag(-1);
    EXPECT_EQ(peer->getTag(), 7);
    EXPECT_TRUE(log.empty());
    control->setTag(9);
    EXPECT_EQ(log, (Log{"tagWill 7", "tagDid 9"}));
}

// Kinds 9 and 11 map to hand and crosshair; 12 and -3 fall back to the default cursor.
TEST_F(ControlPeer, CursorKindsOutsideTheKnownOnesGiveTheDefault) {
    struct Case {
        int32_t kind;
        VSTGUI::CCursorType expected;
    } cases[] = {{9, VSTGUI::kCursorHand}, {12, VSTGUI::kCursorDefault}, {11, VSTGUI::kCursorCrosshair},
                 {-3, VSTGUI::kCursorDefault}};
    for (const Case& c : cases) {
        control->setCursor(c.kind);
        EXPECT_EQ(platform->getCursor(), c.expected) << c.kind;
    }
}

TEST_F(ControlPeer, TooltipAndHintBecomeViewAttributes) {
    control->setTooltip("Open it");
    control->setHint("A hint");
    char text[32] = {};
    uint32_t size = 0;
    ASSERT_TRUE(peer->getAttribute(VSTGUI::kCViewTooltipAttribute, sizeof text, text, size));
    EXPECT_STREQ(text, "Open it");
    // The size counts the terminator: Open it has seven characters, so 8.
    EXPECT_EQ(size, 8u);
    ASSERT_TRUE(peer->getAttribute(kZYQViewHintAttribute, sizeof text, text, size));
    EXPECT_STREQ(text, "A hint");
}

// setValue changes the value without telling the listener; setValueAndNotify wraps the change in a
// begin and an end edit.
TEST_F(ControlPeer, ValueChangesReachTheListenerOnlyAsEdits) {
    control->setValue(0.25);
    EXPECT_FLOAT_EQ(peer->getValue(), 0.25f);
    EXPECT_TRUE(log.empty());
    control->setValueAndNotify(0.5);
    EXPECT_EQ(log, (Log{"begin 7", "valueChanged 7", "end 7"}));
}

// Two nested begins show as one begin, and removal sends one end and leaves the peer no longer
// editing.
TEST_F(ControlPeer, RemovingAnEditingPeerEndsEveryOpenEdit) {
    control->beginEdit();
    control->beginEdit();
    root->removeView(control);
    EXPECT_FALSE(peer->isEditing());
    EXPECT_EQ(log, (Log{"begin 7", "end 7"}));
    root->addView(control);
}

TEST_F(ControlPeer, OffscreenNeedsAnOpenFrame) {
    ZYQOffscreenContext* surface = peer->createOffscreen(10, 10, 2);
    ASSERT_NE(surface, nullptr);
    surface->release();
    // With the listener's frame cleared, createOffscreen has no open frame and returns null.
    listener.frame = nullptr;
    EXPECT_EQ(peer->createOffscreen(10, 10, 2), nullptr);
}

// The control paints red inside its rectangle at 30,30; 60,60 lies outside it and stays black.
TEST_F(ControlPeer, ControlDrawsThroughThePeerAtItsPlace) {
    EXPECT_EQ(pixel(30, 30), VSTGUI::CColor(255, 0, 0, 255));
    EXPECT_EQ(pixel(60, 60), VSTGUI::CColor(0, 0, 0, 255));
}

}  // namespace
