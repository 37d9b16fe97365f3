// The edit box peer: how editing ends (Return, Escape, Tab, a click elsewhere) and what each
// commit hands to the control and the editor; text limits with multi-byte text; the reset
// shortcut of a box that shows a knob's value; the wheel.
#include "PeerFixture.h"

#include "gui/adapters/CZYQEditBoxWrapper.h"
#include "gui/engine/ZYQAnimKnob.h"
#include "gui/engine/ZYQTextEdit.h"

#include <cstring>

using namespace peers;
using namespace ZYQsonics;

namespace {

// A text edit with tag 60 at (10, 10) to (110, 30), holding "old". The log is cleared after setup
// so each test sees only the events it causes.
class EditBoxPeer : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        edit = new ZYQTextEdit({10, 10, 110, 30}, 60, nullptr, 0);
        edit->setText("old");
        root->addView(edit);
        box = dynamic_cast<CZYQEditBoxWrapper*>(edit->getEngineView());
        ASSERT_NE(box, nullptr);
        log.clear();
    }

    // A click inside the box opens the field; the assertion stops the test before typing into a
    // closed box.
    void openAndType(const std::string& text) {
        platform->click({20, 20});
        ASSERT_TRUE(box->isEditing());
        platform->typeText(text);
    }

    ZYQTextEdit* edit = nullptr;
    CZYQEditBoxWrapper* box = nullptr;
};

// The commit hands the control "new", remembers "old" as the previous text, and reports exactly
// one begin, change and end for tag 60.
TEST_F(EditBoxPeer, ReturnCommitsTheTypedTextOnce) {
    openAndType("new");
    platform->pressKey(VSTGUI::VKEY_RETURN);
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "new");
    EXPECT_STREQ(edit->getPreviousText(), "old");
    EXPECT_EQ(log, (Log{"begin 60", "valueChanged 60", "end 60"}));
}

// Escape restores "old" but is still reported as a complete edit, just like Return.
TEST_F(EditBoxPeer, EscapeCommitsTheTextTheBoxHadBefore) {
    openAndType("typed");
    platform->pressKey(VSTGUI::VKEY_ESCAPE);
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "old");
    EXPECT_EQ(log, (Log{"begin 60", "valueChanged 60", "end 60"}));
}

// A second control gives the focus somewhere to go; the focus must end on a view other than the
// box.
TEST_F(EditBoxPeer, TabCommitsAndTheKeyTravelsOnToTheNextView) {
    root->addView(new CountedControl({150, 10, 170, 30}, 9, deaths));
    openAndType("tabbed");
    platform->pressKey(VSTGUI::VKEY_TAB);
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "tabbed");
    EXPECT_NE(frame->getFocusView(), nullptr);
    EXPECT_NE(frame->getFocusView(), static_cast<VSTGUI::CView*>(box));
}

// (180, 140) is outside the box, so this click ends editing and commits what was typed.
TEST_F(EditBoxPeer, ClickElsewhereCommits) {
    openAndType("clicked");
    platform->click({180, 140});
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "clicked");
}

// While the field is open, each side of the box is shifted by half a point; committing puts it
// back on whole points.
TEST_F(EditBoxPeer, BoxMovesByHalfAPointWhileEditing) {
    platform->click({20, 20});
    EXPECT_EQ(box->getViewSize(), VSTGUI::CRect(10.5, 10.5, 110.5, 30.5));
    platform->pressKey(VSTGUI::VKEY_RETURN);
    EXPECT_EQ(box->getViewSize(), VSTGUI::CRect(10, 10, 110, 30));
}

// The field takes no more than the control keeps; a longer text given to the box is cut when
// it is committed, and the box keeps it whole.
TEST_F(EditBoxPeer, TextsStopAt255BytesOnACharacterBoundary) {
    // 127 two-byte sequences make 254 bytes. Adding the three-byte sequence in the second case
    // would reach 257, over 255, so that whole character is dropped and 254 bytes remain.
    const std::string accents = [] {
        std::string s;
        for (int i = 0; i < 127; ++i)
            s += "\xC3\xA9";
        return s;
    }();
    struct Case {
        const char* description;
        std::string given;  // set on the box before editing
        std::string typed;
        std::string pasted;
        size_t kept;        // in the control
        std::string inBox;
    } cases[] = {
        {"typed", "", std::string(300, 'a'), "", 255, std::string(255, 'a')},
        {"typed, the last character does not fit", "", accents + "\xE2\x82\xAC", "", 254, accents},
        {"pasted", "", "", std::string(300, 'b'), 255, std::string(255, 'b')},
        {"given to the box", std::string(300, 'c'), "", "", 255, std::string(300, 'c')},
    };
    // All cases share one fixture, so each case overwrites the text and clipboard left by the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        if (!c.given.empty())
            box->setText(c.given.c_str());
        // The clipboard is set even when the case pastes nothing, so text from an earlier case
        // cannot be pasted by mistake.
        platform->setClipboardText(VSTGUI::ClipboardSelection::kClipboard, c.pasted);
        openAndType(c.typed);
        if (!c.pasted.empty())
            platform->keyDown(VSTGUI::VstKeyCode{'v', 0, VSTGUI::MODIFIER_COMMAND});
        platform->pressKey(VSTGUI::VKEY_RETURN);
        EXPECT_EQ(std::strlen(edit->getText()), c.kept);
        // The qualified call reads the text the box itself holds, which keeps all 300 bytes given
        // directly while the control gets 255.
        EXPECT_EQ(box->CZYQEditBox::getText().getString(), c.inBox);
    }
}

// On a closed box the middle button is not handled and opens no field. Once editing, with the
// caret moved to the end, it inserts the primary selection after "old".
TEST_F(EditBoxPeer, MiddleButtonPastesThePrimarySelectionWhileEditing) {
    platform->setClipboardText(VSTGUI::ClipboardSelection::kPrimary, "primary");
    EXPECT_EQ(platform->mouseDown({20, 20}, VSTGUI::kMButton), VSTGUI::kMouseEventNotHandled);
    platform->mouseUp({20, 20}, VSTGUI::kMButton);
    EXPECT_FALSE(box->isEditing()) << "the middle button opens no field";
    platform->click({20, 20});
    platform->pressKey(VSTGUI::VKEY_END);
    EXPECT_EQ(platform->mouseDown({105, 20}, VSTGUI::kMButton), VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    platform->mouseUp({105, 20}, VSTGUI::kMButton);
    platform->pressKey(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(edit->getText(), "oldprimary");
}

// The knob has tag 200 and is made the box's owner. A control-click resets the knob from 0.9 to
// 0.5 without opening the field, and is reported as one edit of the knob rather than of the box.
TEST_F(EditBoxPeer, ControlClickOnABoxShowingAKnobResetsTheKnob) {
    auto* knob = new ZYQAnimKnob({150, 10, 190, 50}, 200, nullptr, 41, 7);
    root->addView(knob);
    edit->setOwnerControl(knob);
    knob->setValue(0.9);
    log.clear();
    platform->mouseDown({20, 20}, VSTGUI::kLButton | VSTGUI::kControl);
    platform->mouseUp({20, 20}, VSTGUI::kLButton);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(knob->getValue(), 0.5);
    EXPECT_EQ(log, (Log{"begin 200", "valueChanged 200", "end 200"}));
}

// Each wheel event that changes the value is one begin, change and end. One step takes the value
// to 0.5, four more reach the top at 1, and a further step still returns true but adds nothing to
// the log.
TEST_F(EditBoxPeer, WheelStepsTheValueInOneEdit) {
    EXPECT_TRUE(platform->wheel({20, 20}, 1.f));
    EXPECT_FLOAT_EQ(box->getValue(), 0.5f);
    EXPECT_TRUE(platform->wheel({20, 20}, 4.f));
    EXPECT_FLOAT_EQ(box->getValue(), 1.f);
    EXPECT_TRUE(platform->wheel({20, 20}, 1.f));  // already at the top: nothing reported
    EXPECT_EQ(log, (Log{"begin 60", "valueChanged 60", "end 60", "begin 60", "valueChanged 60", "end 60"}));
}

}  // namespace
